/*
 * Draws a button as bare text, measured with the same font and single-line rule that painting
 * relies on.
 */
#include "settings/kit/accent_text_button.hpp"

#include <QPainter>

#include "settings/kit/kit_paint.hpp"
#include "settings/kit/tokens_provider.hpp"

namespace vesk {

AccentTextButton::AccentTextButton(const QString& text, double fontSize, QWidget* parent) : QAbstractButton(parent) {
  setText(text);
  setFont(kitFont(fontSize));
  setCursor(Qt::PointingHandCursor);
}

QSize AccentTextButton::sizeHint() const { return fontMetrics().size(Qt::TextSingleLine, text()); }

void AccentTextButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setOpacity(isDown() ? 0.6 : 1);
  // Looked up at every paint, so a repaint shows whichever accent colour the tokens hold by then.
  painter.setPen(tokensOf(this).acc);
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text());
}

}  // namespace vesk
