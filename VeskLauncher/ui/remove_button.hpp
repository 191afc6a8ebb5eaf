#pragma once
// The minus-circle button that removes one entry of a list; its name is both the tooltip and
// the accessible name ("Remove Google", ...). Main thread only.
#include "ui/symbol_button.hpp"

namespace vesk {

class RemoveButton final : public SymbolButton {
 public:
  RemoveButton(SymbolIcons& symbols, const QString& accessibilityName, QWidget* parent = nullptr);
};

}  // namespace vesk
