/*
 * Words the warning about a refused shortcut and puts it on a label; an empty message selects the
 * usual text instead.
 */
#include "ui/shortcut_taken.hpp"

#include "ui/token_label.hpp"

namespace vesk {

std::optional<std::string> shortcutTakenMessage(const KeyCombo& hotkey, const std::optional<KeyCombo>& refused) {
  // An empty `refused` differs from any shortcut, so it gives no message either.
  if (refused != hotkey) return std::nullopt;
  return "Another program uses " + hotkey.displayString() + ". Choose another shortcut.";
}

void showShortcutState(TokenLabel& label, const std::optional<std::string>& taken, const std::string& usual) {
  label.setText(QString::fromStdString(taken.value_or(usual)));
  label.setFixedColour(taken ? SettingsTokens::warning() : QColor());
}

}  // namespace vesk
