/*
 * Paints a push button from the ButtonLook that its two flags select. The constructor stores the
 * destructive flag first, because setProminent reads it to work out the look and the font.
 * Painting then only reads that look and takes its colours from the current tokens.
 */
#include "settings/kit/control_button.hpp"

#include <algorithm>

#include <QPainter>

#include "settings/kit/kit_paint.hpp"
#include "settings/kit/tokens_provider.hpp"

namespace vesk {

namespace {
constexpr double kRadius = 6;
}

ControlButton::ControlButton(const QString& text, bool prominent, bool destructive, QWidget* parent)
    : QAbstractButton(parent), destructive_(destructive) {
  setText(text);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setProminent(prominent);
}

void ControlButton::setProminent(bool prominent) {
  look_ = buttonLook(prominent, destructive_);
  setFont(kitFont(13, look_.semibold ? QFont::DemiBold : QFont::Normal));
  // The font weight may have changed the text's width, so layouts must ask for the size hint
  // again; update() alone would repaint at the old size.
  updateGeometry();
  update();
}

QSize ControlButton::sizeHint() const {
  const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
  // The 24 added to the width is the 12-point inset of paintEvent on both sides. Text 50 wide and
  // 16 high gives 74 by 24, as 16 + 6 is below the minimum height.
  return {text.width() + 24, std::max(24, text.height() + 6)};
}

void ControlButton::paintEvent(QPaintEvent*) {
  const SettingsTokens& t = tokensOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(isDown() ? 0.75 : 1);
  const QRectF shape = rect();
  fillRounded(painter, shape, kRadius, look_.accentFill ? t.acc : t.ctl);
  if (look_.border) strokeInside(painter, shape, kRadius, t.ctlb);
  switch (look_.text) {
    case ButtonLook::Text::fg: painter.setPen(t.fg); break;
    case ButtonLook::Text::danger: painter.setPen(SettingsTokens::danger()); break;
    case ButtonLook::Text::white: painter.setPen(Qt::white); break;
  }
  painter.drawText(rect().adjusted(12, 0, -12, 0), Qt::AlignCenter | Qt::TextSingleLine, text());
}

}  // namespace vesk
