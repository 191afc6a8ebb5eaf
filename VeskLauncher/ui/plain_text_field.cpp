/*
 * Leaves editing and most painting to QLineEdit, and paints by itself only when displayedText has
 * shortened the text. The stored text is never cut: the ellipsis exists only on screen, measured
 * against textArea.
 */
#include "ui/plain_text_field.hpp"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "ui/settings_tokens.hpp"

namespace vesk {

PlainTextField::PlainTextField(const QString& placeholder, const QFont& font, QColor SettingsTokens::*colour,
                               const QString& accessibleName, QWidget* parent)
    : QLineEdit(parent), colour_(colour) {
  setFrame(false);
  setFont(font);
  setPlaceholderText(placeholder);
  setAccessibleName(accessibleName);
  setTextMargins(0, 0, 0, 0);
}

void PlainTextField::showText(const QString& shown) {
  // Setting an equal text again would still drop the selection and the undo history.
  if (text() == shown) return;
  setText(shown);
  // A text too long for the field shows its beginning.
  setCursorPosition(0);
}

QRect PlainTextField::textArea() const {
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  // QLineEdit keeps two pixels on each side of its text.
  constexpr int kSideMargin = 2;
  // Both the measuring and the drawing of the shortened text use this area: contents 200 wide,
  // with no text margins, leave 196.
  return style()
      ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
      .marginsRemoved(textMargins())
      .adjusted(kSideMargin, 0, -kSideMargin, 0);
}

QString PlainTextField::displayedText() const {
  if (hasFocus()) return text();
  return fontMetrics().elidedText(text(), Qt::ElideRight, textArea().width());
}

void PlainTextField::paintEvent(QPaintEvent* event) {
  const QString shown = displayedText();
  // An empty text also comes this way, so QLineEdit paints the placeholder.
  if (shown == text()) {
    QLineEdit::paintEvent(event);
    return;
  }
  QPainter painter(this);
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
  painter.setPen(palette().color(QPalette::Text));
  painter.drawText(textArea(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

bool PlainTextField::event(QEvent* event) {
  // Polish comes before the first showing, so the colours, which the constructor does not set, are
  // there in time.
  if (event->type() == tokensChangeEvent() || event->type() == QEvent::Polish) applyTextColours(*this, colour_);
  return QLineEdit::event(event);
}

}  // namespace vesk
