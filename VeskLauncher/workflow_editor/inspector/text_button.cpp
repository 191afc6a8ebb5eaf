/*
 * Paints its text with no frame or background and takes its size from that text, in a palette
 * colour or a fixed one.
 */
#include "workflow_editor/inspector/text_button.hpp"

#include <QPainter>

#include "settings/kit/tokens_provider.hpp"

namespace vesk {

TextButton::TextButton(const QString& text, const QFont& font, QColor SettingsTokens::*colour, QWidget* parent)
    : QAbstractButton(parent), colour_(colour) {
  setText(text);
  setFont(font);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The fixed colour wins. Otherwise the palette is read at each call, so a repaint picks up a
// changed palette.
QColor TextButton::shownColour() const { return fixed_ ? *fixed_ : tokensOf(this).*colour_; }

QSize TextButton::sizeHint() const {
  const QFontMetrics metrics(font());
  return {metrics.horizontalAdvance(text()) + 2, metrics.height() + 2};
}

void TextButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QColor colour = shownColour();
  // Scales the colour's own alpha instead of replacing it: 0.5 becomes 0.3 while pressed.
  if (isDown()) colour.setAlphaF(colour.alphaF() * 0.6f);
  painter.setOpacity(isEnabled() ? 1 : 0.45);
  painter.setPen(colour);
  painter.setFont(font());
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text());
}

}  // namespace vesk
