/*
 * Draws a token as a button that sizes itself to its text. The constructor's text and font feed
 * both the size hint and the painting, so the two agree.
 */
#include "settings/panes/snippets/token_chip.hpp"

#include <QPainter>

#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {

namespace {
constexpr int kInset = 8;
constexpr int kHeight = 22;
}  // namespace

TokenChip::TokenChip(const QString& token, QWidget* parent) : QAbstractButton(parent) {
  setText(token);
  setFont(kitMonospacedFont(textSize::footnote));
  setToolTip("Insert " + token);
  setAccessibleName("Insert " + token);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The inset counted twice here is the one paintEvent takes off each side, which leaves the text
// exactly its own width.
QSize TokenChip::sizeHint() const { return {fontMetrics().horizontalAdvance(text()) + 2 * kInset, kHeight}; }

void TokenChip::paintEvent(QPaintEvent*) {
  const SettingsTokens& t = tokensOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Set before any drawing, so a pressed chip fades as a whole.
  if (isDown()) painter.setOpacity(0.75);
  fillRounded(painter, QRectF(rect()), 6, t.field);
  strokeInside(painter, QRectF(rect()), 6, t.ctlb);
  painter.setPen(t.fg2);
  painter.setFont(font());
  painter.drawText(rect().adjusted(kInset, 0, -kInset, 0), Qt::AlignCenter, text());
}

}  // namespace vesk
