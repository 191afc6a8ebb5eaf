/*
 * Gives SymbolButton a fixed symbol and look and removes nothing itself; the action is up to its
 * user.
 */
#include "ui/remove_button.hpp"

namespace vesk {

RemoveButton::RemoveButton(SymbolIcons& symbols, const QString& accessibilityName, QWidget* parent)
    : SymbolButton(symbols, "minus.circle", 15, &SettingsTokens::fg3, QSize(22, 22), parent) {
  setObjectName("removeButton");
  setAccessibleName(accessibilityName);
  setToolTip(accessibilityName);
}

}  // namespace vesk
