/*
 * Spells a key combination as a portal trigger, or gives nothing when its key has no name.
 */
#include "platform/dbus/portal_trigger.hpp"

#include <utility>

#include "platform/desktop_key_syntax.hpp"

namespace vesk {

std::optional<std::string> portalTrigger(const KeyCombo& combo) {
  const std::optional<std::string> key = keysymName(combo.keyCode);
  if (!key) return std::nullopt;
  using Modifiers = KeyCombo::Modifiers;
  std::string trigger;
  // The table fixes the order of the words: command and shift with k give "CTRL+SHIFT+k".
  for (const auto& [modifier, word] : {std::pair{Modifiers::command, "CTRL"}, std::pair{Modifiers::option, "ALT"},
                                       std::pair{Modifiers::shift, "SHIFT"}, std::pair{Modifiers::control, "LOGO"}}) {
    if (combo.modifiers.contains(modifier)) trigger += std::string(word) + "+";
  }
  return trigger + *key;
}

}  // namespace vesk
