/*
 * Writes a stored shortcut in the key syntax of three desktops. Each writer first asks keysymName
 * for the key and gives nothing when there is no name, then walks kModifiers and takes the column
 * of its own syntax. The order of that table is therefore the order of the modifiers in every line
 * written.
 */
#include "platform/desktop_key_syntax.hpp"

#include <array>
#include <map>
#include <string_view>

namespace vesk {

namespace {

// A modifier as each syntax writes it, in displayString's order: Ctrl, Alt, Shift, Super.
struct ModifierWords {
  KeyCombo::Modifiers flag;
  std::string_view gnome;
  std::string_view sway;
  std::string_view hyprland;
};
// The stored command flag is written as Control and the stored control flag as Super. Command,
// shift and K thus become "<Control><Shift>k".
constexpr std::array<ModifierWords, 4> kModifiers = {{
    {KeyCombo::Modifiers::command, "<Control>", "ctrl", "CTRL"},
    {KeyCombo::Modifiers::option, "<Alt>", "alt", "ALT"},
    {KeyCombo::Modifiers::shift, "<Shift>", "shift", "SHIFT"},
    {KeyCombo::Modifiers::control, "<Super>", "super", "SUPER"},
}};

// The keys whose keysym is not their name lowered (letters, digits and F-keys are).
const std::map<std::uint32_t, std::string_view>& namedKeysyms() {
  // Built on the first call and then only read; the language makes that first initialisation
  // thread-safe.
  static const std::map<std::uint32_t, std::string_view> table = {
      {24, "equal"},     {27, "minus"},     {30, "bracketright"}, {33, "bracketleft"}, {39, "apostrophe"},
      {41, "semicolon"}, {42, "backslash"}, {43, "comma"},        {44, "slash"},       {47, "period"},
      {50, "grave"},     {36, "Return"},    {48, "Tab"},          {49, "space"},       {51, "BackSpace"},
      {53, "Escape"},    {117, "Delete"},   {123, "Left"},        {124, "Right"},      {125, "Down"},
      {126, "Up"},       {115, "Home"},     {119, "End"},         {116, "Page_Up"},    {121, "Page_Down"},
  };
  return table;
}

}  // namespace

std::optional<std::string> keysymName(std::uint32_t keyCode) {
  const auto& named = namedKeysyms();
  // This table goes first, so its keysym wins over whatever KeyCode::names() holds for the same
  // code.
  if (auto it = named.find(keyCode); it != named.end()) return std::string(it->second);
  const auto& names = KeyCode::names();
  auto it = names.find(keyCode);
  if (it == names.end()) return std::nullopt;
  if (KeyCode::isFunctionKey(keyCode)) return it->second;  // "F5"
  const std::string& name = it->second;                    // "K", "7"
  // A longer name that is neither in the table nor a function key's is refused, so no line is
  // written with a word that may not be a keysym.
  if (name.size() != 1) return std::nullopt;
  const char c = name.front();
  // Lowered by plain arithmetic, so the locale has no say: 'K' is 10 past 'A' and becomes 'k'.
  if (c >= 'A' && c <= 'Z') return std::string(1, char(c - 'A' + 'a'));
  if (c >= '0' && c <= '9') return name;
  return std::nullopt;
}

std::optional<std::string> gnomeAccelerator(const KeyCombo& combo) {
  auto key = keysymName(combo.keyCode);
  if (!key) return std::nullopt;
  std::string out;
  for (const auto& modifier : kModifiers)
    if (combo.modifiers.contains(modifier.flag)) out += modifier.gnome;
  return out + *key;
}

std::optional<std::string> swayBindingLine(const KeyCombo& combo, const std::string& command) {
  auto key = keysymName(combo.keyCode);
  if (!key) return std::nullopt;
  std::string keys;
  // Each modifier brings its own '+', so "ctrl+shift+" is ready for the key, and a key without
  // modifiers stands alone.
  for (const auto& modifier : kModifiers)
    if (combo.modifiers.contains(modifier.flag)) (keys += modifier.sway) += '+';
  return "bindsym " + keys + *key + " exec " + command;
}

std::optional<std::string> hyprlandBindingLine(const KeyCombo& combo, const std::string& command) {
  auto key = keysymName(combo.keyCode);
  if (!key) return std::nullopt;
  std::string modifiers;
  for (const auto& modifier : kModifiers) {
    if (!combo.modifiers.contains(modifier.flag)) continue;
    // The space goes only between modifiers, as in "CTRL SHIFT". With none the field stays empty
    // but its comma remains, giving "bind = , k, exec, ...", since the fields are told apart by
    // position.
    if (!modifiers.empty()) modifiers += ' ';
    modifiers += modifier.hyprland;
  }
  return "bind = " + modifiers + ", " + *key + ", exec, " + command;
}

}  // namespace vesk
