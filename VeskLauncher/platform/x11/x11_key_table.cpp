/*
 * Maps stored key codes to Linux evdev codes and X keycodes and back, all from one constant table.
 * Forward lookups search the table itself; the backward one searches an inverse built from it on
 * first use, so a row added to the table serves both ways. A code without a row yields an empty
 * optional, which callers have to handle. Modifiers take a separate path, from stored flags
 * straight to X mask bits.
 */
#include "platform/x11/x11_key_table.hpp"

#include <map>

namespace vesk::x11 {

namespace {

// Stored key code -> evdev code (linux/input-event-codes.h), by the key's place on the board.
const std::map<std::uint32_t, std::uint32_t>& evdevCodes() {
  // Each evdev code stands in one row only, so the inverse loses nothing; keep it so when adding
  // rows.
  static const std::map<std::uint32_t, std::uint32_t> table = {
      // Letters
      {0, 30},
      {1, 31},
      {2, 32},
      {3, 33},
      {4, 35},
      {5, 34},
      {6, 44},
      {7, 45},
      {8, 46},
      {9, 47},
      {11, 48},
      {12, 16},
      {13, 17},
      {14, 18},
      {15, 19},
      {16, 21},
      {17, 20},
      {31, 24},
      {32, 22},
      {34, 23},
      {35, 25},
      {37, 38},
      {38, 36},
      {40, 37},
      {45, 49},
      {46, 50},
      // Digits
      {18, 2},
      {19, 3},
      {20, 4},
      {21, 5},
      {23, 6},
      {22, 7},
      {26, 8},
      {28, 9},
      {25, 10},
      {29, 11},
      // Punctuation, and the extra key beside the left Shift of ISO boards
      {27, 12},
      {24, 13},
      {33, 26},
      {30, 27},
      {41, 39},
      {39, 40},
      {50, 41},
      {42, 43},
      {43, 51},
      {47, 52},
      {44, 53},
      {10, 86},
      // Editing and whitespace
      {36, 28},
      {48, 15},
      {49, 57},
      {51, 14},
      {53, 1},
      {117, 111},
      {114, 110},
      // Navigation
      {115, 102},
      {119, 107},
      {116, 104},
      {121, 109},
      {123, 105},
      {124, 106},
      {125, 108},
      {126, 103},
      // Function keys
      {122, 59},
      {120, 60},
      {99, 61},
      {118, 62},
      {96, 63},
      {97, 64},
      {98, 65},
      {100, 66},
      {101, 67},
      {109, 68},
      {103, 87},
      {111, 88},
      {105, 183},
      {107, 184},
      {113, 185},
      {106, 186},
      {64, 187},
      {79, 188},
      {80, 189},
      {90, 190},
      // Keypad
      {82, 82},
      {83, 79},
      {84, 80},
      {85, 81},
      {86, 75},
      {87, 76},
      {88, 77},
      {89, 71},
      {91, 72},
      {92, 73},
      {65, 83},
      {67, 55},
      {69, 78},
      {75, 98},
      {76, 96},
      {78, 74},
      {81, 117},
      {71, 69},
  };
  return table;
}

}  // namespace

std::optional<std::uint32_t> evdevCode(std::uint32_t keyCode) {
  const auto& table = evdevCodes();
  auto it = table.find(keyCode);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

std::optional<std::uint8_t> xKeycode(std::uint32_t keyCode) {
  auto code = evdevCode(keyCode);
  if (!code) return std::nullopt;
  // Stored code 0 is evdev 30 and so X keycode 38. The cast holds because the highest evdev code
  // in the table is 190, giving 198; one above 247 would wrap.
  return static_cast<std::uint8_t>(*code + 8);
}

std::optional<std::uint32_t> keyCodeForEvdev(std::uint32_t evdevCode) {
  static const std::map<std::uint32_t, std::uint32_t> inverse = [] {
    std::map<std::uint32_t, std::uint32_t> out;
    // emplace() keeps the entry already there, so of two stored codes sharing an evdev code the
    // lower would win.
    for (const auto& [keyCode, evdev] : evdevCodes()) out.emplace(evdev, keyCode);
    return out;
  }();
  auto it = inverse.find(evdevCode);
  if (it == inverse.end()) return std::nullopt;
  return it->second;
}

std::uint16_t modifierMask(KeyCombo::Modifiers modifiers) {
  // Command with Shift gives 4 | 1 = 5. The lock bits are not set here, so an event's state needs
  // Caps Lock and NumLock masked out before it is compared with this.
  std::uint16_t mask = 0;
  if (modifiers.contains(KeyCombo::Modifiers::command)) mask |= controlMask;
  if (modifiers.contains(KeyCombo::Modifiers::option)) mask |= mod1Mask;
  if (modifiers.contains(KeyCombo::Modifiers::control)) mask |= mod4Mask;
  if (modifiers.contains(KeyCombo::Modifiers::shift)) mask |= shiftMask;
  return mask;
}

}  // namespace vesk::x11
