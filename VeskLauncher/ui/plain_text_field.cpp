#include "ui/plain_text_field.hpp"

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
  if (text() == shown) return;
  setText(shown);
  // A text too long for the field shows its beginning.
  setCursorPosition(0);
}

bool PlainTextField::event(QEvent* event) {
  if (event->type() == tokensChangeEvent() || event->type() == QEvent::Polish) applyTextColours(*this, colour_);
  return QLineEdit::event(event);
}

}  // namespace vesk
