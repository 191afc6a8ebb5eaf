/*
 * Paints a rounded control background, fill first and border over it, with colours looked up from
 * the widget passed in, so that other widgets can draw the same box.
 */
#include "workflow_editor/inspector/control_box.hpp"

#include <QPainter>

#include "ui/kit_paint.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {

void paintControlBox(QPainter& painter, const QRectF& shape, double radius, const QWidget* within) {
  const SettingsTokens& t = tokensOf(within);
  painter.setRenderHint(QPainter::Antialiasing);
  fillRounded(painter, shape, radius, t.ctl);
  strokeInside(painter, shape, radius, t.ctlb);
}

void ControlBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintControlBox(painter, rect(), radius_, this);
}

}  // namespace vesk
