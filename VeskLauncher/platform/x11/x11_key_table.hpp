#pragma once
// The X11 side of stored shortcuts: stored key codes name physical keys (the system's own
// numbering), turned into X keycodes through the evdev code of that key, never through the
// current layout, so a shortcut stays on its key whatever layout is active. Any thread.
#include <cstdint>
#include <optional>

#include "foundation/key_combo.hpp"

namespace vesk::x11 {

// The Linux evdev code of the key a stored key code names; nothing for a code that names no
// key we know.
std::optional<std::uint32_t> evdevCode(std::uint32_t keyCode);
// The X keycode of that key (evdev code + 8, as the X server's evdev keymaps number keys).
std::optional<std::uint8_t> xKeycode(std::uint32_t keyCode);
// The other way: the stored key code of the key with this evdev code (an X keycode - 8),
// or nothing for a key we do not store.
std::optional<std::uint32_t> keyCodeForEvdev(std::uint32_t evdevCode);

// X modifier masks of the stored modifiers: command = Control, option = Alt (Mod1),
// control = Super (Mod4), shift = Shift.
inline constexpr std::uint16_t shiftMask = 1 << 0;
inline constexpr std::uint16_t lockMask = 1 << 1;
inline constexpr std::uint16_t controlMask = 1 << 2;
inline constexpr std::uint16_t mod1Mask = 1 << 3;  // Alt
inline constexpr std::uint16_t mod2Mask = 1 << 4;  // NumLock
inline constexpr std::uint16_t mod4Mask = 1 << 6;  // Super
std::uint16_t modifierMask(KeyCombo::Modifiers modifiers);

// X keycodes of the left-hand modifier keys that synthetic key presses hold.
inline constexpr std::uint8_t controlKeycode = 29 + 8;
inline constexpr std::uint8_t altKeycode = 56 + 8;
inline constexpr std::uint8_t superKeycode = 125 + 8;
inline constexpr std::uint8_t shiftKeycode = 42 + 8;

}  // namespace vesk::x11
