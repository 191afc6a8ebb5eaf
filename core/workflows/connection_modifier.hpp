#pragma once
#include <string_view>

#include "workflows/enum_table.hpp"

namespace vesk {

// The modifier key a connection is followed under. `none` is the ordinary branch; any other
// case is an alternative branch taken while that key is held when a run starts.
enum class ConnectionModifier { none, command, option, control, shift };

// No titles: the editor shows a modifier by its symbol.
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

// The glyph the editor shows on a modified connection; empty for `none`.
constexpr std::string_view symbol(ConnectionModifier modifier) {
  switch (modifier) {
    case ConnectionModifier::none: return "";
    case ConnectionModifier::command: return "\u2318";
    case ConnectionModifier::option: return "\u2325";
    case ConnectionModifier::control: return "\u2303";
    case ConnectionModifier::shift: return "\u21E7";
  }
  return "";
}

}  // namespace vesk
