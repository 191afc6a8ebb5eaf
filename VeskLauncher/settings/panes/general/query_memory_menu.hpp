#pragma once
// The pop-up menu of "Remember last query": four choices, each storing its seconds when the
// user picks it. A stored value that is none of them shows no choice and is left as it is.
// The row beside it carries the visible label. Main thread only.
#include <QComboBox>

#include "settings/kit/binding.hpp"

namespace vesk {

class QueryMemoryMenu final : public QComboBox {
 public:
  explicit QueryMemoryMenu(Binding<double> seconds, QWidget* parent = nullptr);

  // Shows the binding's value without writing it.
  void refresh();

 protected:
  bool event(QEvent* event) override;

 private:
  // The menu takes the settings palette, so that it matches the window in both schemes.
  void applyColours();

  Binding<double> seconds_;
};

}  // namespace vesk
