#pragma once
// A keyboard shortcut: a key code and the modifier keys held with it, and the one way a key
// is written for people to read ("Ctrl+Shift+K"). Files and texts keep the stored key codes
// and modifier numbers; turning them into X11 keys is the application's work when it
// registers a hot key. Values and pure functions; any thread.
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

  static const KeyCombo defaultHotkey;  // command + Space, which the keyboard reads as Ctrl+Space

  // How the shortcut reads on screen: the held modifiers as the keys a Linux keyboard prints
  // (command Ctrl, option Alt, shift Shift, control Super), in that order, then the key's
  // display name, joined with "+": "Ctrl+Shift+K", "Alt+Space", "Super+K", "F5".
  std::string displayString() const;
  // "ctrl", "opt", "shift", "cmd" for the flags that are set, then the key's name in lower
  // case, joined with "+": "shift+cmd+k".
  std::string specString() const;
  std::string keyName() const;
  bool isFunctionKey() const;
  // A global shortcut needs a modifier, unless its key is a function key.
  bool isValidHotkey() const;
  // Whether a keyboard tells the two apart: the same key with the same named modifiers is
  // one press, whatever other bits the modifier numbers carry.
  bool isSamePress(const KeyCombo& other) const;

  // Reads "cmd+shift+k", "⌘+⇧+K", "ctrl+opt+space"... back into a combo; nothing for text
  // that names no key, two keys or an unknown word.
  static std::optional<KeyCombo> parse(std::string_view text);

  bool operator==(const KeyCombo&) const = default;
};

// One key press in the stored terms, before any rule decides what it means: a recorder's
// input. The platform reads it from the keyboard.
struct PressedKey {
  std::optional<std::uint32_t> keyCode;  // nothing for a key we do not store
  KeyCombo::Modifiers modifiers;
  bool operator==(const PressedKey&) const = default;
};

inline constexpr KeyCombo::Modifiers KeyCombo::Modifiers::command{1};
inline constexpr KeyCombo::Modifiers KeyCombo::Modifiers::option{2};
inline constexpr KeyCombo::Modifiers KeyCombo::Modifiers::control{4};
inline constexpr KeyCombo::Modifiers KeyCombo::Modifiers::shift{8};
inline constexpr KeyCombo KeyCombo::defaultHotkey{49, KeyCombo::Modifiers::command};

// The modifiers alone as displayString writes them ("Ctrl+Shift"); empty for none.
std::string modifiersDisplayString(KeyCombo::Modifiers modifiers);
// A key with the modifiers held, for texts that name keys: keyText(KeyCode::returnKey,
// KeyCombo::Modifiers::command) is "Ctrl+Enter".
std::string keyText(std::uint32_t keyCode, KeyCombo::Modifiers modifiers = {});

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
inline constexpr std::uint32_t deleteKey = 51;       // Backspace
inline constexpr std::uint32_t forwardDelete = 117;  // Delete
inline constexpr std::uint32_t escape = 53;
inline constexpr std::uint32_t comma = 43;
inline constexpr std::uint32_t c = 8;
inline constexpr std::uint32_t e = 14;
inline constexpr std::uint32_t i = 34;
inline constexpr std::uint32_t k = 40;
inline constexpr std::uint32_t p = 35;
inline constexpr std::uint32_t y = 16;
inline constexpr std::uint32_t leftArrow = 123;
inline constexpr std::uint32_t rightArrow = 124;
inline constexpr std::uint32_t downArrow = 125;
inline constexpr std::uint32_t upArrow = 126;

// Code -> the name texts read and write ("A", "Space", "F5", "←", "Page Up"...), 81 entries.
const std::map<std::uint32_t, std::string>& names();
// Lower-case words also accepted for a key when reading text ("esc", "enter", "backspace"...).
const std::map<std::string, std::uint32_t, std::less<>>& aliases();
// The codes of F1 to F20.
const std::set<std::uint32_t>& functionKeys();

// The key's name, or "Key " and the code for a code without one.
std::string name(std::uint32_t code);
// The word a Linux keyboard prints on the key, where it differs from its name: Return is
// "Enter", Delete "Backspace", forward delete "Delete"; otherwise the name.
std::string displayName(std::uint32_t code);
// An alias or a name (any case) -> its code.
std::optional<std::uint32_t> code(std::string_view name);
bool isFunctionKey(std::uint32_t code);

}  // namespace KeyCode

}  // namespace vesk

template <>
struct std::hash<vesk::KeyCombo> {
  std::size_t operator()(const vesk::KeyCombo& combo) const { return vesk::hashValue(combo); }
};
