#pragma once
// One slider row of the theme editor: the label in a 96-point column, a small slider over
// the row's range in whole steps, and the stored value 34 points wide at the end. Only the
// user's moves write; showing a value never does, and the label shows the value as stored
// even where the slider cannot reach it. Main thread only.
#include <functional>

#include <QWidget>

#include "settings/panes/appearance/editor/editor_sliders.hpp"

class QSlider;

namespace vesk {

class TokenLabel;

class SliderRow final : public QWidget {
 public:
  // `write` stores a value the user moved the slider to.
  SliderRow(const SliderSpec& spec, std::function<void(double)> write, QWidget* parent = nullptr);

  // Shows a stored value without writing it.
  void showValue(double stored);

  const SliderSpec& spec() const { return spec_; }
  QSlider* slider() const { return slider_; }
  TokenLabel* value() const { return value_; }

 private:
  SliderSpec spec_;
  QSlider* slider_ = nullptr;
  TokenLabel* value_ = nullptr;
};

}  // namespace vesk
