#pragma once
// A borderless text field over its row's own background: the text in one colour of the
// settings palette, the placeholder in `fg3`, recoloured when the palette changes. Out of
// focus, a text too long for the field ends in an ellipsis; in focus it scrolls as it is
// edited. Main thread only.
#include <QLineEdit>

#include "ui/settings_tokens.hpp"

namespace vesk {

class PlainTextField final : public QLineEdit {
 public:
  PlainTextField(const QString& placeholder, const QFont& font, QColor SettingsTokens::*colour,
                 const QString& accessibleName, QWidget* parent = nullptr);

  // Shows `text` unless it is shown already, so the cursor and any input in progress stay.
  void showText(const QString& text);
  // The text as painted at the field's present width and focus.
  QString displayedText() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Where the text is drawn, within the field's margins.
  QRect textArea() const;

  QColor SettingsTokens::*colour_;
};

}  // namespace vesk
