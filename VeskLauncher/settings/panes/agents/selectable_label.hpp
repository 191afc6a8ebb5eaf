#pragma once
// A text the user can select and copy, in one colour of the settings palette: wrapped onto
// as many lines as it needs, or one line shortened in the middle so that its start and end
// stay visible (a path). A shortened text is selected as shown. Main thread only.
#include <QLabel>

#include "ui/settings_tokens.hpp"

namespace vesk {

class SelectableLabel final : public QLabel {
 public:
  enum class Lines { wrapped, oneCutInTheMiddle };

  SelectableLabel(const QString& text, QColor SettingsTokens::*colour, const QFont& font, Lines lines,
                  QWidget* parent = nullptr);

  // The whole text, also while the shown one is shortened.
  const QString& fullText() const { return full_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applyColour();

  QString full_;
  QColor SettingsTokens::*colour_;
  Lines lines_;
};

}  // namespace vesk
