#pragma once
// The control of "Position on screen": "Higher", a 180-point slider, "Lower", and a small
// screen picture in which a bar shows where the launcher panel will sit. Only the user's
// moves write the binding, each one at once; a stored position outside the range shows at
// the nearer end and stays as it is until the slider is moved. Main thread only.
#include <QSlider>
#include <QWidget>

#include "ui/binding.hpp"

namespace vesk {

class PositionControl final : public QWidget {
 public:
  explicit PositionControl(Binding<double> value, QWidget* parent = nullptr);

  // Shows the binding's value without writing it.
  void refresh();

  QSlider* slider() const { return slider_; }
  // Where the picture's panel bar is, in points from the picture's top.
  double barInset() const;

 private:
  Binding<double> value_;
  QSlider* slider_ = nullptr;
  QWidget* picture_ = nullptr;
};

}  // namespace vesk
