#pragma once
// The names key tests give the modifiers and the keys they press: stored key codes, the
// system's own numbers.
#include <cstdint>

#include "foundation/key_combo.hpp"

namespace vesk::testing {

inline constexpr auto command = KeyCombo::Modifiers::command;
inline constexpr auto option = KeyCombo::Modifiers::option;
inline constexpr auto control = KeyCombo::Modifiers::control;
inline constexpr auto shift = KeyCombo::Modifiers::shift;

inline constexpr std::uint32_t kA = 0, kF5 = 96;

// A shortcut other than the launcher's default.
inline const KeyCombo controlOptionJ{38, control | option};

}  // namespace vesk::testing
