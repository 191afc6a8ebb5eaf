#pragma once
// A keyboard shortcut: a key code and the modifier keys held with it. Files and texts keep
// the system's own key codes and modifier numbers; turning them into X11 keys is the
// application's work when it registers a hot key.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vesk {

struct KeyCombo {
  // A set of modifier flags over a 32-bit number. Bits other than the four named ones are
  // kept as they are but ignored by every text form.
  struct Modifiers {
    std::uint32_t rawValue = 0;

    static const Modifiers command;
    static const Modifiers option;
    static const Modifiers control;
    static const Modifiers shift;

    constexpr bool contains(Modifiers other) const { return (rawValue & other.rawValue) == other.rawValue; }
    constexpr bool isEmpty() const { return rawValue == 0; }
    constexpr Modifiers operator|(Modifiers other) const { return Modifiers{rawValue | other.rawValue}; }
    constexpr Modifiers operator&(Modifiers other) const { return Modifiers{rawValue & other.rawValue}; }
    constexpr Modifiers& operator|=(Modifiers other) {
      rawValue |= other.rawValue;
      return *this;
    }
    constexpr bool operator==(const Modifiers&) const = default;
  };

  std::uint32_t keyCode = 0;
  Modifiers modifiers;

  static const KeyCombo defaultHotkey;  // Option-Space

  // "⌃⌥⇧⌘" for the flags that are set, in that order, then the key's name: "⇧⌘K".
  std::string displayString() const;
  // "ctrl", "opt", "shift", "cmd" for the flags that are set, then the key's name in lower
  // case, joined with "+": "shift+cmd+k".
  std::string specString() const;
  std::string keyName() const;
  bool isFunctionKey() const;
  // A global shortcut needs a modifier, unless its key is a function key.
  bool isValidHotkey() const;

  // Reads "cmd+shift+k", "⌘+⇧+K", "ctrl+opt+space"... back into a combo; nothing for text
  // that names no key, two keys or an unknown word.
  static std::optional<KeyCombo> parse(std::string_view text);

  bool operator==(const KeyCombo&) const = default;
};

inline constexpr KeyCombo::Modifiers KeyCombo::Modifiers::command{1};
inline constexpr KeyCombo::Modifiers KeyCombo::Modifiers::option{2};
inline constexpr KeyCombo::Modifiers KeyCombo::Modifiers::control{4};
inline constexpr KeyCombo::Modifiers KeyCombo::Modifiers::shift{8};
inline constexpr KeyCombo KeyCombo::defaultHotkey{49, KeyCombo::Modifiers::option};

std::size_t hashValue(const KeyCombo& combo);

// {"keyCode": 49, "modifiers": 2}; both keys are required, each a whole number that fits in
// 32 bits without sign.
void to_json(nlohmann::json& j, const KeyCombo& combo);
void from_json(const nlohmann::json& j, KeyCombo& combo);

// Key codes and their names.
namespace KeyCode {

inline constexpr std::uint32_t space = 49;
inline constexpr std::uint32_t returnKey = 36;
inline constexpr std::uint32_t tab = 48;
inline constexpr std::uint32_t deleteKey = 51;  // Backspace
inline constexpr std::uint32_t escape = 53;
inline constexpr std::uint32_t leftArrow = 123;
inline constexpr std::uint32_t rightArrow = 124;
inline constexpr std::uint32_t downArrow = 125;
inline constexpr std::uint32_t upArrow = 126;

// Code -> display name ("A", "Space", "F5", "←", "Page Up"...), 81 entries.
const std::map<std::uint32_t, std::string>& names();
// Lower-case words also accepted for a key when reading text ("esc", "enter", "backspace"...).
const std::map<std::string, std::uint32_t, std::less<>>& aliases();
// The codes of F1 to F20.
const std::set<std::uint32_t>& functionKeys();

// The key's name, or "Key " and the code for a code without one.
std::string name(std::uint32_t code);
// An alias or a name (any case) -> its code.
std::optional<std::uint32_t> code(std::string_view name);
bool isFunctionKey(std::uint32_t code);

}  // namespace KeyCode

}  // namespace vesk

template <>
struct std::hash<vesk::KeyCombo> {
  std::size_t operator()(const vesk::KeyCombo& combo) const { return vesk::hashValue(combo); }
};
