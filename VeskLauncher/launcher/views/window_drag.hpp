#pragma once
// Dragging the launcher by its empty areas: a left press on a background, a header, the
// footer or the detail pane hands the move to the window manager. Main thread only.
class QMouseEvent;
class QWidget;

namespace vesk {

// True when the press started a move of the widget's window.
bool startWindowDrag(QWidget* widget, QMouseEvent* event);

}  // namespace vesk
