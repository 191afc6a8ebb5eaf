#pragma once
// Dragging the launcher by its empty areas: a left press on a background, a header, the
// footer or the detail pane starts a drag, and from the first move beyond the drag distance
// until the release the window follows the pointer. The window moves itself: a window
// manager's move would take the keyboard and so the panel's focus, which hides it. A press
// without a move changes nothing. Main thread only.
class QMouseEvent;
class QWidget;

namespace vesk {

// True when the press started a drag of the widget's window.
bool startWindowDrag(QWidget* widget, QMouseEvent* event);

}  // namespace vesk
