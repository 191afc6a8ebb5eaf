#pragma once
#include <string>

#include "foundation/key_combo.hpp"
#include "workflows/enum_table.hpp"

namespace vesk {

// The modifier key a connection is followed under. `none` is the ordinary branch; any other
// case is an alternative branch taken while that key is held when a run starts.
enum class ConnectionModifier { none, command, option, control, shift };

// No titles: the editor shows a modifier by its key's name.
template <>
struct EnumTable<ConnectionModifier> {
  static constexpr std::array<EnumCase<ConnectionModifier>, 5> cases{{
      {ConnectionModifier::none, "none", ""},
      {ConnectionModifier::command, "command", ""},
      {ConnectionModifier::option, "option", ""},
      {ConnectionModifier::control, "control", ""},
      {ConnectionModifier::shift, "shift", ""},
  }};
};

// The modifier key as the shortcut flags store it; empty for `none`.
constexpr KeyCombo::Modifiers keyModifiers(ConnectionModifier modifier) {
  switch (modifier) {
    case ConnectionModifier::none: return {};
    case ConnectionModifier::command: return KeyCombo::Modifiers::command;
    case ConnectionModifier::option: return KeyCombo::Modifiers::option;
    case ConnectionModifier::control: return KeyCombo::Modifiers::control;
    case ConnectionModifier::shift: return KeyCombo::Modifiers::shift;
  }
  return {};
}

// The key the editor names on a modified connection ("Ctrl", "Super"); empty for `none`.
inline std::string keyName(ConnectionModifier modifier) { return modifiersDisplayString(keyModifiers(modifier)); }

}  // namespace vesk
