#include "ui/token_label.hpp"

#include <QPainter>

#include "ui/settings_tokens.hpp"

namespace vesk {

TokenLabel::TokenLabel(const QString& text, Colour colour, const QFont& font, Lines lines, QWidget* parent)
    : QLabel(text, parent), colour_(colour), lines_(lines) {
  setFont(font);
  setTextFormat(Qt::PlainText);
  setWordWrap(lines == Lines::wrapped);
  if (lines == Lines::one) setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TokenLabel::setFixedColour(const QColor& colour) {
  fixed_ = colour;
  update();
}

QColor TokenLabel::shownColour() const { return fixed_.isValid() ? fixed_ : tokensOf(this).*colour_; }

void TokenLabel::setElideMode(Qt::TextElideMode mode) {
  elide_ = mode;
  update();
}

QString TokenLabel::shownText() const {
  if (lines_ == Lines::wrapped) return text();
  return fontMetrics().elidedText(text(), elide_, contentsRect().width());
}

// A one-line text may shrink to nothing; the paint cuts it.
QSize TokenLabel::minimumSizeHint() const {
  if (lines_ == Lines::wrapped) return QLabel::minimumSizeHint();
  return QSize(0, QLabel::minimumSizeHint().height());
}

void TokenLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(shownColour());
  painter.setFont(font());
  const QRect area = contentsRect();
  if (lines_ == Lines::wrapped) {
    painter.drawText(area, static_cast<int>(alignment()) | Qt::TextWordWrap, text());
  } else {
    painter.drawText(area, static_cast<int>(alignment()) | Qt::TextSingleLine, shownText());
  }
}

}  // namespace vesk
