/*
 * Turns a Qt key press into a stored key code and modifier set. The modifiers are translated on
 * their own, while the code comes from the scan code where there is a usable one and from a Qt key
 * table otherwise. The two functions in the outer namespace only forward to those in x11. Nothing
 * is kept between calls but that constant table.
 */
#include "platform/x11/x11_key_events.hpp"

#include <map>

#include "platform/key_presses.hpp"
#include "platform/x11/x11_key_table.hpp"

namespace vesk::x11 {

// The lock keys count here although storedModifiers has no bit for them, so a lone Caps Lock can
// be told apart only by its Qt key.
bool isModifierKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Mode_switch: return true;
    default: return false;
  }
}

KeyCombo::Modifiers storedModifiers(Qt::KeyboardModifiers modifiers) {
  KeyCombo::Modifiers out;
  // X11KeyPoster::strokeEvents pairs the same names with keys in the other direction (command
  // presses Control, control presses Super), so a change to one pairing needs the other changed
  // too.
  if (modifiers & Qt::ControlModifier) out |= KeyCombo::Modifiers::command;
  if (modifiers & Qt::AltModifier) out |= KeyCombo::Modifiers::option;
  if (modifiers & Qt::MetaModifier) out |= KeyCombo::Modifiers::control;
  if (modifiers & Qt::ShiftModifier) out |= KeyCombo::Modifiers::shift;
  return out;
}

std::optional<std::uint32_t> keyCodeForQtKey(int qtKey) {
  // Built once, under the language's guard for local statics, and only read afterwards. A Qt key
  // entered twice would silently keep its first code.
  static const std::map<int, std::uint32_t> table = {
      {Qt::Key_A, 0},
      {Qt::Key_S, 1},
      {Qt::Key_D, 2},
      {Qt::Key_F, 3},
      {Qt::Key_H, 4},
      {Qt::Key_G, 5},
      {Qt::Key_Z, 6},
      {Qt::Key_X, 7},
      {Qt::Key_C, 8},
      {Qt::Key_V, 9},
      {Qt::Key_B, 11},
      {Qt::Key_Q, 12},
      {Qt::Key_W, 13},
      {Qt::Key_E, 14},
      {Qt::Key_R, 15},
      {Qt::Key_Y, 16},
      {Qt::Key_T, 17},
      {Qt::Key_O, 31},
      {Qt::Key_U, 32},
      {Qt::Key_I, 34},
      {Qt::Key_P, 35},
      {Qt::Key_L, 37},
      {Qt::Key_J, 38},
      {Qt::Key_K, 40},
      {Qt::Key_N, 45},
      {Qt::Key_M, 46},
      {Qt::Key_1, 18},
      {Qt::Key_2, 19},
      {Qt::Key_3, 20},
      {Qt::Key_4, 21},
      {Qt::Key_6, 22},
      {Qt::Key_5, 23},
      {Qt::Key_9, 25},
      {Qt::Key_7, 26},
      {Qt::Key_8, 28},
      {Qt::Key_0, 29},
      {Qt::Key_Equal, 24},
      {Qt::Key_Minus, 27},
      {Qt::Key_BracketRight, 30},
      {Qt::Key_BracketLeft, 33},
      {Qt::Key_Apostrophe, 39},
      {Qt::Key_Semicolon, 41},
      {Qt::Key_Backslash, 42},
      {Qt::Key_Comma, 43},
      {Qt::Key_Slash, 44},
      {Qt::Key_Period, 47},
      {Qt::Key_QuoteLeft, 50},
      {Qt::Key_Return, 36},
      {Qt::Key_Enter, 36},
      {Qt::Key_Tab, 48},
      {Qt::Key_Backtab, 48},
      {Qt::Key_Space, 49},
      {Qt::Key_Backspace, 51},
      {Qt::Key_Escape, 53},
      {Qt::Key_Delete, 117},
      {Qt::Key_Insert, 114},
      {Qt::Key_Home, 115},
      {Qt::Key_PageUp, 116},
      {Qt::Key_End, 119},
      {Qt::Key_PageDown, 121},
      {Qt::Key_Left, 123},
      {Qt::Key_Right, 124},
      {Qt::Key_Down, 125},
      {Qt::Key_Up, 126},
      {Qt::Key_F1, 122},
      {Qt::Key_F2, 120},
      {Qt::Key_F3, 99},
      {Qt::Key_F4, 118},
      {Qt::Key_F5, 96},
      {Qt::Key_F6, 97},
      {Qt::Key_F7, 98},
      {Qt::Key_F8, 100},
      {Qt::Key_F9, 101},
      {Qt::Key_F10, 109},
      {Qt::Key_F11, 103},
      {Qt::Key_F12, 111},
      {Qt::Key_F13, 105},
      {Qt::Key_F14, 107},
      {Qt::Key_F15, 113},
      {Qt::Key_F16, 106},
      {Qt::Key_F17, 64},
      {Qt::Key_F18, 79},
      {Qt::Key_F19, 80},
      {Qt::Key_F20, 90},
  };
  auto it = table.find(qtKey);
  // Code 0 is a real key (A), so an unknown key has to be an empty optional and callers must test
  // that, not the number.
  if (it == table.end()) return std::nullopt;
  return it->second;
}

PressedKey pressedKey(int qtKey, Qt::KeyboardModifiers modifiers, std::uint32_t nativeScanCode) {
  PressedKey key{std::nullopt, storedModifiers(modifiers)};
  // Below 8 the unsigned subtraction would wrap round to a huge code. Scan code 38 looks up evdev
  // code 30; 0 goes by the Qt key. An evdev code without an entry is not tried again by Qt key.
  if (nativeScanCode >= 8) key.keyCode = keyCodeForEvdev(nativeScanCode - 8);
  else key.keyCode = keyCodeForQtKey(qtKey);
  return key;
}

}  // namespace vesk::x11

namespace vesk {

bool isModifierKeyPress(int qtKey) { return x11::isModifierKey(qtKey); }

// Lone modifiers are not filtered out here: a caller that wants none asks isModifierKeyPress
// first.
PressedKey pressedKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, std::uint32_t nativeScanCode) {
  return x11::pressedKey(qtKey, modifiers, nativeScanCode);
}

}  // namespace vesk
