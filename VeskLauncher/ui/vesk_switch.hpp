#pragma once
// The on/off switch of the settings: a 34 by 20 capsule, green when on and grey when off,
// whose white knob slides to the on or off end over 0.15 s (ease-out). Drawn at 0.45
// opacity when disabled. A click flips it and writes through its binding. Main thread only.
#include <QAbstractButton>
#include <QVariantAnimation>

#include "ui/binding.hpp"

namespace vesk {

class VeskSwitch final : public QAbstractButton {
 public:
  static constexpr int kAnimationMs = 150;

  explicit VeskSwitch(QWidget* parent = nullptr);

  // The value the switch shows and writes; shown at once.
  void bind(Binding<bool> binding);
  // Shows the binding's value without writing it.
  void refresh();

  // Where the knob is: 0 at the off end, 1 at the on end.
  double knobPosition() const { return knob_; }
  QSize sizeHint() const override { return {34, 20}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void checkStateSet() override;
  void nextCheckState() override;

 private:
  void slide();

  Binding<bool> binding_;
  double knob_ = 0;
  QVariantAnimation animation_;
};

}  // namespace vesk
