#pragma once
// A key press as Qt reports it on X11, in the system's stored terms: the key's code from its
// place on the board (the X keycode Qt gives as the native scan code, minus 8, is the evdev
// code) and the stored modifiers (Ctrl = command, Alt = option, Super = control, Shift =
// shift). Without a scan code (offscreen, synthetic events) the Qt key names the key. Pure
// look-ups; any thread.
#include <cstdint>
#include <optional>

#include <Qt>

#include "foundation/key_combo.hpp"

namespace vesk::x11 {

// The press itself is a plain value beside KeyCombo, for the rules that windows apply to it.
using vesk::PressedKey;

// Shift, Control, Alt, Super, Meta, AltGr, Caps Lock and their kin pressed on their own.
bool isModifierKey(int qtKey);
// Keypad and group-switch flags say nothing about the shortcut and are dropped.
KeyCombo::Modifiers storedModifiers(Qt::KeyboardModifiers modifiers);
std::optional<std::uint32_t> keyCodeForQtKey(int qtKey);
PressedKey pressedKey(int qtKey, Qt::KeyboardModifiers modifiers, std::uint32_t nativeScanCode);

}  // namespace vesk::x11
