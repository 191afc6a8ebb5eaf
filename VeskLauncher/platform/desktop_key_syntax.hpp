#pragma once
// A stored shortcut written as a desktop's own configuration writes keys: GNOME's
// accelerators ("<Control>space"), sway's bindsym and Hyprland's bind lines. Keys are named
// by their X keysyms on a US layout ("space", "k", "comma", "F5"), which all three read.
// Pure; any thread.
#include <optional>
#include <string>

#include "foundation/key_combo.hpp"

namespace vesk {

// The keysym name of a stored key code; nothing for a code we cannot name.
std::optional<std::string> keysymName(std::uint32_t keyCode);

// "<Control><Shift>k"; nothing when the key has no keysym name.
std::optional<std::string> gnomeAccelerator(const KeyCombo& combo);
// "bindsym ctrl+shift+k exec <command>".
std::optional<std::string> swayBindingLine(const KeyCombo& combo, const std::string& command);
// "bind = CTRL SHIFT, k, exec, <command>".
std::optional<std::string> hyprlandBindingLine(const KeyCombo& combo, const std::string& command);

}  // namespace vesk
