/*
 * Shows a content widget in a popup window shaped like a rounded card with an arrow. showUnder()
 * sizes the window, gets its position and arrow offset from placePopover(), then masks and shows
 * it. The mask, the fill and the border all come from outline(), which depends on arrowX_ and the
 * current size.
 */
#include "workflow_editor/pane/arrow_popover.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/editor_tab_exit.hpp"
#include "ui/focus_ring.hpp"
#include "ui/settings_tokens.hpp"
#include "workflow_editor/pane/popover_placement.hpp"

namespace vesk {

ArrowPopover::ArrowPopover(QWidget* content, QWidget* parent) : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(this);
  // One pixel on each side is left free for the border; the top also leaves room for the arrow, 9
  // + 1 = 10.
  layout->setContentsMargins(1, popover::kArrowHeight + 1, 1, 1);
  layout->addWidget(content);
  new TokensProvider(*this);
  new FocusRing(*this);
  new EditorTabExit(*this);
}

void ArrowPopover::showUnder(QWidget& anchor) {
  anchor_ = &anchor;
  // The size must be settled first, since the placement below is computed from it.
  adjustSize();
  const QRect anchorRect(anchor.mapToGlobal(QPoint()), anchor.size());
  const QScreen* screen = anchor.screen();
  const QRect available = screen ? screen->availableGeometry() : anchorRect;
  const auto placement = placePopover(anchorRect, size(), available);
  // Stored before the mask is cut, because outline() reads it.
  arrowX_ = placement.arrowX;
  move(placement.topLeft);
  // Without a compositor the translucent corners would be black: cut the window to its shape.
  setMask(QRegion(outline(0).toFillPolygon().toPolygon()));
  show();
}

QPainterPath ArrowPopover::outline(double inset) const {
  const double top = popover::kArrowHeight + inset;
  QPainterPath body;
  body.addRoundedRect(QRectF(inset, top, width() - 2 * inset, height() - top - inset), popover::kRadius,
                      popover::kRadius);
  const double half = popover::kArrowWidth / 2.0;
  QPainterPath arrow;
  // The arrow's base lies one pixel inside the body, so the two shapes overlap and unite without a
  // seam. With a tip at 100 and no inset it runs from (90, 10) up to (100, 0) and down to (110,
  // 10).
  arrow.moveTo(arrowX_ - half, top + 1);
  arrow.lineTo(arrowX_, inset);
  arrow.lineTo(arrowX_ + half, top + 1);
  arrow.closeSubpath();
  return body.united(arrow).simplified();
}

void ArrowPopover::paintEvent(QPaintEvent*) {
  const auto& t = tokensOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(outline(0), t.card);
  // Half a pixel of inset keeps the one-pixel pen within the window's edge.
  painter.strokePath(outline(0.5), QPen(t.ctlb, 1));
}

void ArrowPopover::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // While hidden the mask can wait: showUnder() cuts it after placing the arrow.
  if (isVisible()) setMask(QRegion(outline(0).toFillPolygon().toPolygon()));
}

void ArrowPopover::mousePressEvent(QMouseEvent* event) {
  // A press on the opening control closes the popover and goes no further; passed on, it
  // would open the popover again at once.
  const bool onAnchor =
      anchor_ && QRect(anchor_->mapToGlobal(QPoint()), anchor_->size()).contains(event->globalPosition().toPoint());
  // Set on every press, true or false, so a later press elsewhere is replayed as usual.
  setAttribute(Qt::WA_NoMouseReplay, onAnchor);
  QWidget::mousePressEvent(event);
}

}  // namespace vesk
