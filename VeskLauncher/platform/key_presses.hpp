#pragma once
// A key press of our own windows, as Qt reports it, in the system's stored terms: the key's
// code from its place on the board and the stored modifiers, ready for the shortcut rules.
// Defined by the X11 form (platform/x11/x11_key_events.cpp), which knows how the server
// numbers keys; the windows reach it only through these two calls. Pure look-ups; any thread.
#include <cstdint>

#include <Qt>

#include "foundation/key_combo.hpp"

namespace vesk {

// Shift, Control, Alt, Super and their kin pressed on their own.
bool isModifierKeyPress(int qtKey);
PressedKey pressedKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, std::uint32_t nativeScanCode);

}  // namespace vesk
