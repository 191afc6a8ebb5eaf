#pragma once
// The pop-up menu of "Remember last query": four choices, each storing its seconds when the
// user picks it. A stored value that is none of them shows no choice and is left as it is.
// The row beside it carries the visible label. Main thread only.
#include "ui/choice_menu.hpp"

namespace vesk {

class QueryMemoryMenu final : public ChoiceMenu {
 public:
  explicit QueryMemoryMenu(Binding<double> seconds, QWidget* parent = nullptr);
};

}  // namespace vesk
