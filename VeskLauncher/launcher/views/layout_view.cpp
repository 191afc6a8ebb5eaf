/*
 * Forwards each resize to the launcher's layout callback and offers mouse presses to the window
 * drag first.
 */
#include "launcher/views/layout_view.hpp"

#include <QMouseEvent>

#include "launcher/views/window_drag.hpp"

namespace vesk {

LayoutView::LayoutView(std::function<void()> onLayout_, QWidget* parent)
    : QWidget(parent), onLayout(std::move(onLayout_)) {}

void LayoutView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Calling an empty std::function would throw, so a view without a callback skips this.
  if (onLayout) onLayout();
}

void LayoutView::mousePressEvent(QMouseEvent* event) {
  if (!startWindowDrag(this, event)) QWidget::mousePressEvent(event);
}

}  // namespace vesk
