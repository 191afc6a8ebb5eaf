/*
 * Draws a button's text by hand, in a colour chosen at each paint: the fixed one if set, otherwise
 * the token.
 */
#include "ui/text_button.hpp"

#include <QPainter>

#include "ui/tokens_provider.hpp"

namespace vesk {

TextButton::TextButton(const QString& text, const QFont& font, QColor SettingsTokens::*colour, QWidget* parent)
    : QAbstractButton(parent), colour_(colour) {
  setText(text);
  setFont(font);
  setCursor(Qt::PointingHandCursor);
}

QColor TextButton::shownColour() const { return fixed_ ? *fixed_ : tokensOf(this).*colour_; }

void TextButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // QAbstractButton repaints when its pressed state changes, so reading isDown() here is enough.
  painter.setOpacity(isDown() ? 0.6 : 1);
  painter.setPen(shownColour());
  painter.setFont(font());
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text());
}

}  // namespace vesk
