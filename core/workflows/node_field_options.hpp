#pragma once
// The small choices that keyword, filter and hotkey nodes store.
#include "workflows/enum_table.hpp"

namespace vesk {

// Whether a launcher entry takes text after its keyword.
enum class ArgumentRequirement { required, optional, none };

template <>
struct EnumTable<ArgumentRequirement> {
  static constexpr std::array<EnumCase<ArgumentRequirement>, 3> cases{{
      {ArgumentRequirement::required, "required", "Argument required"},
      {ArgumentRequirement::optional, "optional", "Argument optional"},
      {ArgumentRequirement::none, "none", "No argument"},
  }};
};

// Where a hotkey start node takes its query from.
enum class HotkeyInput { none, selectedText, clipboard };

template <>
struct EnumTable<HotkeyInput> {
  static constexpr std::array<EnumCase<HotkeyInput>, 3> cases{{
      {HotkeyInput::none, "none", "No input"},
      {HotkeyInput::selectedText, "selectedText", "Selected text"},
      {HotkeyInput::clipboard, "clipboard", "Clipboard text"},
  }};
};

}  // namespace vesk
