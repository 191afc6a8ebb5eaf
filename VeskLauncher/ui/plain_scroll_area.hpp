#pragma once
// The scroll areas of the settings and first-run windows: no frame, no horizontal bar, the
// content as wide as the area.
class QScrollArea;

namespace vesk {

void makePlainScrollArea(QScrollArea& area);
// The same, with the window's background showing where the content paints nothing.
void makeSeeThroughScrollArea(QScrollArea& area);

}  // namespace vesk
