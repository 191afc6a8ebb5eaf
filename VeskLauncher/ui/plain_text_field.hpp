#pragma once
// A borderless text field over its row's own background: the text in one colour of the
// settings palette, the placeholder in `fg3`, recoloured when the palette changes. Main
// thread only.
#include <QLineEdit>

#include "ui/settings_tokens.hpp"

namespace vesk {

class PlainTextField final : public QLineEdit {
 public:
  PlainTextField(const QString& placeholder, const QFont& font, QColor SettingsTokens::*colour,
                 const QString& accessibleName, QWidget* parent = nullptr);

  // Shows `text` unless it is shown already, so the cursor and any input in progress stay.
  void showText(const QString& text);

 protected:
  bool event(QEvent* event) override;

 private:
  QColor SettingsTokens::*colour_;
};

}  // namespace vesk
