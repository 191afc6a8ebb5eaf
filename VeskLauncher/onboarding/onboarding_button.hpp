#pragma once
// The first-run window's two button looks: `step`, the quiet bordered button inside a step
// card (12.5-point text on the control fill, 26 high, 0.75 opacity while pressed), and
// `primary`, the filled accent button of "Get Started" (13-point medium white text, 30
// high, 0.8 opacity while pressed). Pressing changes neither size nor colour; there is no
// disabled look. Main thread only.
#include <QAbstractButton>

namespace vesk {

class OnboardingButton final : public QAbstractButton {
 public:
  enum class Style { step, primary };

  OnboardingButton(const QString& text, Style style, QWidget* parent = nullptr);

  Style style() const { return style_; }
  // The opacity the button is painted with now.
  double paintedOpacity() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Style style_;
};

}  // namespace vesk
