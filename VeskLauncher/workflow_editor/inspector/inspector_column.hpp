#pragma once
// The frame both inspectors share: a frameless area that scrolls vertically only, holding one
// transparent column 16 points in from the top and sides and 20 from the bottom, with 14
// points between its children. Main thread only.
class QScrollArea;
class QVBoxLayout;

namespace vesk {

// Sets `area` up and returns the column its children go into.
QVBoxLayout* makeInspectorColumn(QScrollArea& area);

}  // namespace vesk
