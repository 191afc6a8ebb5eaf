#pragma once
// A stored shortcut in freedesktop's shortcut syntax, which the GlobalShortcuts
// portal takes as a preferred trigger: the held modifiers (CTRL, ALT, SHIFT, LOGO), then the
// keysym the key prints on a US keyboard, joined with "+": "CTRL+space", "LOGO+SHIFT+k".
// Pure; any thread.
#include <optional>
#include <string>

#include "foundation/key_combo.hpp"

namespace vesk {

// Nothing for a key without a keysym we know: the desktop then asks the user for a trigger.
std::optional<std::string> portalTrigger(const KeyCombo& combo);

}  // namespace vesk
