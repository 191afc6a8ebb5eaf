#pragma once
// A plain button that is only its text, in the accent colour, drawn at 0.6 opacity while
// pressed; its hit area is the text. Main thread only.
#include <QAbstractButton>

namespace vesk {

class AccentTextButton final : public QAbstractButton {
 public:
  AccentTextButton(const QString& text, double fontSize, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace vesk
