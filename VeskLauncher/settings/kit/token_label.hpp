#pragma once
// A text in one colour of the settings palette, read at every paint. One line that is cut
// with "…" when it does not fit, or wrapped onto as many lines as it needs. Main thread only.
#include <QLabel>

#include "settings/kit/settings_tokens.hpp"

namespace vesk {

class TokenLabel final : public QLabel {
 public:
  enum class Lines { one, wrapped };
  using Colour = QColor SettingsTokens::*;

  TokenLabel(const QString& text, Colour colour, const QFont& font, Lines lines, QWidget* parent = nullptr);

  void setColour(Colour colour);
  // A colour of its own instead of a token (white on the accent, the danger red).
  void setFixedColour(const QColor& colour);
  QColor shownColour() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  QSize minimumSizeHint() const override;

 private:
  Colour colour_;
  QColor fixed_;
  Lines lines_;
};

}  // namespace vesk
