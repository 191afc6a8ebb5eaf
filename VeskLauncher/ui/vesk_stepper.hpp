#pragma once
// A whole number within a closed range, edited with minus and plus buttons (signs drawn on the pixel grid): the value
// in 13 points, then a rounded control holding the two buttons with a divider between them. A button at its bound is
// dimmed and disabled. The label is for accessibility only (the row beside it shows the visible one). Main thread only.
#include <cstdint>

#include <QWidget>

#include "ui/binding.hpp"
#include "ui/stepper_steps.hpp"

namespace vesk {

class SymbolButton;
class TokenLabel;

class VeskStepper final : public QWidget {
 public:
  VeskStepper(const QString& label, Binding<std::int64_t> value, StepperRange range, QWidget* parent = nullptr);

  // Shows the binding's value without writing it.
  void refresh();

  SymbolButton* minusButton() const { return minus_; }
  SymbolButton* plusButton() const { return plus_; }
  QString valueText() const;

 private:
  void step(std::int64_t to);

  Binding<std::int64_t> value_;
  StepperRange range_;
  TokenLabel* text_ = nullptr;
  QWidget* control_ = nullptr;
  SymbolButton* minus_ = nullptr;
  SymbolButton* plus_ = nullptr;
};

}  // namespace vesk
