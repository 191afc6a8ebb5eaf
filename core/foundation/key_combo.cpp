/*
 * Converts key combinations between stored numbers, spec text and on-screen text. The code-to-name
 * table feeds both text forms, and the reverse lookup used by parsing is derived from it, with the
 * aliases tried first. Spec text of a named key parses back to the same key and named modifiers.
 * On-screen text does not: it shows the command flag as "Ctrl", which parsing takes for the
 * control flag, and "Super" is no word it knows.
 */
#include "foundation/key_combo.hpp"

#include <cmath>
#include <functional>
#include <vector>

#include "foundation/hash_combine.hpp"
#include "foundation/json_read.hpp"
#include "foundation/text.hpp"

namespace vesk {

namespace KeyCode {

// Names must differ even when lower-cased, because the reverse map keeps just the first code it
// meets for a name. They must not contain "+" either, since parse splits on it.
const std::map<std::uint32_t, std::string>& names() {
  static const std::map<std::uint32_t, std::string> table = {
      // Letters
      {0, "A"},
      {1, "S"},
      {2, "D"},
      {3, "F"},
      {4, "H"},
      {5, "G"},
      {6, "Z"},
      {7, "X"},
      {8, "C"},
      {9, "V"},
      {11, "B"},
      {12, "Q"},
      {13, "W"},
      {14, "E"},
      {15, "R"},
      {16, "Y"},
      {17, "T"},
      {31, "O"},
      {32, "U"},
      {34, "I"},
      {35, "P"},
      {37, "L"},
      {38, "J"},
      {40, "K"},
      {45, "N"},
      {46, "M"},
      // Digits
      {18, "1"},
      {19, "2"},
      {20, "3"},
      {21, "4"},
      {22, "6"},
      {23, "5"},
      {25, "9"},
      {26, "7"},
      {28, "8"},
      {29, "0"},
      // Punctuation
      {24, "="},
      {27, "-"},
      {30, "]"},
      {33, "["},
      {39, "'"},
      {41, ";"},
      {42, "\\"},
      {43, ","},
      {44, "/"},
      {47, "."},
      {50, "`"},
      // Special keys
      {36, "Return"},
      {48, "Tab"},
      {49, "Space"},
      {51, "Delete"},
      {53, "Esc"},
      {117, "⌦"},
      // Function keys
      {122, "F1"},
      {120, "F2"},
      {99, "F3"},
      {118, "F4"},
      {96, "F5"},
      {97, "F6"},
      {98, "F7"},
      {100, "F8"},
      {101, "F9"},
      {109, "F10"},
      {103, "F11"},
      {111, "F12"},
      {105, "F13"},
      {107, "F14"},
      {113, "F15"},
      {106, "F16"},
      {64, "F17"},
      {79, "F18"},
      {80, "F19"},
      {90, "F20"},
      // Arrows
      {123, "←"},
      {124, "→"},
      {125, "↓"},
      {126, "↑"},
      // Navigation
      {115, "Home"},
      {119, "End"},
      {116, "Page Up"},
      {121, "Page Down"},
  };
  return table;
}

// Keys here must be lower case, as code() lowers its input before looking. An alias wins over a
// name, so a new one must not match the name of a different key.
const std::map<std::string, std::uint32_t, std::less<>>& aliases() {
  static const std::map<std::string, std::uint32_t, std::less<>> table = {
      {"esc", escape},  {"escape", escape},  {"enter", returnKey},  {"return", returnKey},
      {"space", space}, {"tab", tab},        {"delete", deleteKey}, {"backspace", deleteKey},
      {"up", upArrow},  {"down", downArrow}, {"left", leftArrow},   {"right", rightArrow},
  };
  return table;
}

// Kept separately from the names table: a function key added there must be added here too, or it
// will not count as a hotkey without modifiers.
const std::set<std::uint32_t>& functionKeys() {
  static const std::set<std::uint32_t> codes = {122, 120, 99,  118, 96,  97,  98, 100, 101, 109,
                                                103, 111, 105, 107, 113, 106, 64, 79,  80,  90};
  return codes;
}

// Code 10 has no entry and gives "Key 10", a text that code() does not read back.
std::string name(std::uint32_t code) {
  const auto& table = names();
  auto it = table.find(code);
  if (it != table.end()) return it->second;
  return "Key " + std::to_string(code);
}

std::string displayName(std::uint32_t code) {
  switch (code) {
    case returnKey: return "Enter";
    case deleteKey: return "Backspace";
    case forwardDelete: return "Delete";
    default: return name(code);
  }
}

namespace {
// Lower-cased name -> code, for reading names back.
const std::map<std::string, std::uint32_t, std::less<>>& codesByLowercasedName() {
  // Built from names() on first use, so it does not depend on the order in which static objects
  // are set up.
  static const auto table = [] {
    std::map<std::string, std::uint32_t, std::less<>> byName;
    // The names are ASCII or arrows and symbols without case.
    for (const auto& [code, keyName] : names()) byName.emplace(text::asciiLowercased(keyName), code);
    return byName;
  }();
  return table;
}
}  // namespace

// "Enter" is lowered to "enter" and found among the aliases as 36; "F5" is no alias and is found
// as "f5" among the names, giving 96.
std::optional<std::uint32_t> code(std::string_view keyName) {
  std::string lowered = text::lowercased(keyName);
  if (auto alias = aliases().find(lowered); alias != aliases().end()) return alias->second;
  const auto& byName = codesByLowercasedName();
  if (auto it = byName.find(lowered); it != byName.end()) return it->second;
  return std::nullopt;
}

bool isFunctionKey(std::uint32_t code) { return functionKeys().contains(code); }

}  // namespace KeyCode

std::string modifiersDisplayString(KeyCombo::Modifiers modifiers) {
  using M = KeyCombo::Modifiers;
  std::string out;
  // Captures the output by reference and puts "+" before a word only when one is already there.
  // The order of the calls below, not the order of the bits, sets the order of the words.
  const auto add = [&](M modifier, const char* word) {
    if (!modifiers.contains(modifier)) return;
    if (!out.empty()) out += "+";
    out += word;
  };
  add(M::command, "Ctrl");
  add(M::option, "Alt");
  add(M::shift, "Shift");
  add(M::control, "Super");
  return out;
}

std::string KeyCombo::displayString() const {
  const std::string held = modifiersDisplayString(modifiers);
  const std::string key = KeyCode::displayName(keyCode);
  return held.empty() ? key : held + "+" + key;
}

std::string keyText(std::uint32_t keyCode, KeyCombo::Modifiers modifiers) {
  return KeyCombo{keyCode, modifiers}.displayString();
}

std::string KeyCombo::specString() const {
  std::string out;
  if (modifiers.contains(Modifiers::control)) out += "ctrl+";
  if (modifiers.contains(Modifiers::option)) out += "opt+";
  if (modifiers.contains(Modifiers::shift)) out += "shift+";
  if (modifiers.contains(Modifiers::command)) out += "cmd+";
  // Uses name() rather than displayName(), so forward delete and Delete keep texts that code() can
  // tell apart; on screen, forward delete reads "Delete", which code() takes for code 51.
  return out + text::lowercased(KeyCode::name(keyCode));
}

std::string KeyCombo::keyName() const { return KeyCode::name(keyCode); }

bool KeyCombo::isFunctionKey() const { return KeyCode::isFunctionKey(keyCode); }

bool KeyCombo::isValidHotkey() const { return !modifiers.isEmpty() || isFunctionKey(); }

bool KeyCombo::isSamePress(const KeyCombo& other) const {
  const Modifiers named = Modifiers::command | Modifiers::option | Modifiers::control | Modifiers::shift;
  // The mask is 15, so modifier numbers 1 and 17 are the same press here, although operator==
  // tells them apart.
  return keyCode == other.keyCode && (modifiers & named) == (other.modifiers & named);
}

namespace {

// The modifier symbols of the stored key syntax that people may also type (the command
// symbol U+2318 before a K, say), compared by code point so that no symbol sits among the
// program's texts.
constexpr char32_t kCommandGlyph = 0x2318, kOptionGlyph = 0x2325, kControlGlyph = 0x2303, kShiftGlyph = 0x21E7;

// Expects a lower-cased word. An ordinary key such as "k" is also a single code point, but it
// reaches the default case and returns nothing, which tells parse to try it as a key.
std::optional<KeyCombo::Modifiers> modifierNamed(std::string_view word) {
  if (word == "cmd" || word == "command") return KeyCombo::Modifiers::command;
  if (word == "opt" || word == "option" || word == "alt") return KeyCombo::Modifiers::option;
  if (word == "ctrl" || word == "control") return KeyCombo::Modifiers::control;
  if (word == "shift") return KeyCombo::Modifiers::shift;
  const std::vector<char32_t> glyph = text::scalars(word);
  if (glyph.size() != 1) return std::nullopt;
  switch (glyph.front()) {
    case kCommandGlyph: return KeyCombo::Modifiers::command;
    case kOptionGlyph: return KeyCombo::Modifiers::option;
    case kControlGlyph: return KeyCombo::Modifiers::control;
    case kShiftGlyph: return KeyCombo::Modifiers::shift;
    default: return std::nullopt;
  }
}

}  // namespace

// For " Cmd + K" the pieces are "cmd", which sets modifier bit 1, and "k", which gives key code
// 40. Modifiers may stand before or after the key, and repeating one changes nothing.
std::optional<KeyCombo> KeyCombo::parse(std::string_view text) {
  std::string lowered = text::lowercased(text);
  Modifiers modifiers;
  std::optional<std::uint32_t> key;
  std::size_t start = 0;
  // The comparison includes the end so that the last piece is handled; start then becomes size + 1
  // and the loop stops. Empty text makes one pass with an empty piece and ends without a key.
  while (start <= lowered.size()) {
    std::size_t plus = lowered.find('+', start);
    if (plus == std::string::npos) plus = lowered.size();
    std::string piece = text::trimmedSpacesAndTabs(std::string_view(lowered).substr(start, plus - start));
    start = plus + 1;
    // Empty pieces are skipped, so "cmd++k" reads the same as "cmd+k".
    if (piece.empty()) continue;
    if (auto modifier = modifierNamed(piece)) {
      modifiers |= *modifier;
      continue;
    }
    if (key) return std::nullopt;  // two keys
    key = KeyCode::code(piece);
    if (!key) return std::nullopt;
  }
  if (!key) return std::nullopt;
  return KeyCombo{*key, modifiers};
}

// Covers the same two fields as operator==, so equal combinations hash alike. Two that merely pass
// isSamePress may hash differently, because unnamed bits count here.
std::size_t hashValue(const KeyCombo& combo) {
  std::size_t seed = std::hash<std::uint32_t>{}(combo.keyCode);
  hashCombine(seed, combo.modifiers.rawValue);
  return seed;
}

namespace {

std::uint32_t readUInt32(const json& object, const char* key) {
  // Read as a double so that -1, 1.5 and 4294967296 can be seen and refused before the cast, which
  // is undefined for values out of range. A double holds every 32-bit whole number exactly.
  double number = readRequired<double>(object, key);
  if (number < 0 || number > 4294967295.0 || std::floor(number) != number)
    throw DecodeError(std::string("Expected a whole number from 0 to 4294967295 for \"") + key + "\".");
  return static_cast<std::uint32_t>(number);
}

}  // namespace

void to_json(nlohmann::json& j, const KeyCombo& combo) {
  j = json{{"keyCode", combo.keyCode}, {"modifiers", combo.modifiers.rawValue}};
}

void from_json(const nlohmann::json& j, KeyCombo& combo) {
  requireObject(j, "a key combination");
  // Both numbers are read before the assignment, so a failed read leaves combo as it was.
  combo = KeyCombo{readUInt32(j, "keyCode"), KeyCombo::Modifiers{readUInt32(j, "modifiers")}};
}

}  // namespace vesk
