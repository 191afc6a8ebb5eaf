#include "launcher/views/window_drag.hpp"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace vesk {

bool startWindowDrag(QWidget* widget, QMouseEvent* event) {
  if (!widget || event->button() != Qt::LeftButton) return false;
  QWindow* window = widget->window()->windowHandle();
  return window && window->startSystemMove();
}

}  // namespace vesk
