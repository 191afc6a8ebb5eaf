#pragma once
// A button that is only its text, in one colour of the settings palette or a fixed one, the
// text's box being its hit area: "+ Add Item", "Delete Node". Main thread only.
#include <optional>

#include <QAbstractButton>

#include "settings/kit/settings_tokens.hpp"

namespace vesk {

class TextButton final : public QAbstractButton {
 public:
  TextButton(const QString& text, const QFont& font, QColor SettingsTokens::*colour, QWidget* parent = nullptr);

  void setFixedColour(const QColor& colour) { fixed_ = colour; }
  QColor shownColour() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor SettingsTokens::*colour_;
  std::optional<QColor> fixed_;
};

}  // namespace vesk
