#include "platform/dbus/portal_trigger.hpp"

#include <cctype>
#include <map>

namespace vesk {

namespace {

// Keys whose keysym is not their name in lower case.
const std::map<std::uint32_t, std::string>& keysyms() {
  static const std::map<std::uint32_t, std::string> table = {
      {24, "equal"},     {27, "minus"},     {30, "bracketright"}, {33, "bracketleft"}, {39, "apostrophe"},
      {41, "semicolon"}, {42, "backslash"}, {43, "comma"},        {44, "slash"},       {47, "period"},
      {50, "grave"},     {36, "Return"},    {48, "Tab"},          {49, "space"},       {51, "BackSpace"},
      {53, "Escape"},    {117, "Delete"},   {123, "Left"},        {124, "Right"},      {125, "Down"},
      {126, "Up"},       {115, "Home"},     {119, "End"},         {116, "Page_Up"},    {121, "Page_Down"},
  };
  return table;
}

}  // namespace

std::optional<std::string> portalTrigger(const KeyCombo& combo) {
  std::string key;
  if (auto it = keysyms().find(combo.keyCode); it != keysyms().end()) {
    key = it->second;
  } else if (KeyCode::isFunctionKey(combo.keyCode)) {
    key = KeyCode::name(combo.keyCode);  // "F5"
  } else if (auto named = KeyCode::names().find(combo.keyCode);
             named != KeyCode::names().end() && named->second.size() == 1 &&
             std::isalnum(static_cast<unsigned char>(named->second[0]))) {
    key = std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(named->second[0]))));
  } else {
    return std::nullopt;
  }
  using Modifiers = KeyCombo::Modifiers;
  std::string trigger;
  for (const auto& [modifier, word] : {std::pair{Modifiers::command, "CTRL"}, std::pair{Modifiers::option, "ALT"},
                                       std::pair{Modifiers::shift, "SHIFT"}, std::pair{Modifiers::control, "LOGO"}}) {
    if (combo.modifiers.contains(modifier)) trigger += std::string(word) + "+";
  }
  return trigger + key;
}

}  // namespace vesk
