/*
 * Copies the server's keymap once, in the constructor, and answers the queries from that copy, so
 * a later keymap change needs a new object. Two views are kept: the core keysym table tells what a
 * key is bound to and which keys are spare, and the XKB map tells what a key types in a given
 * state. The second can be missing while valid() is true; keysymAt() then finds no symbol.
 */
#include "platform/x11/x11_keyboard_map.hpp"

#include <X11/XKBlib.h>

#include <algorithm>
#include <cstddef>

namespace vesk::x11 {

KeyboardMap::KeyboardMap(_XDisplay* display) {
  XDisplayKeycodes(display, &first_, &last_);
  KeySym* symbols = XGetKeyboardMapping(display, static_cast<unsigned char>(first_), last_ - first_ + 1, &perKey_);
  if (!symbols) return;
  symbols_.assign(symbols, symbols + static_cast<std::ptrdiff_t>(last_ - first_ + 1) * perKey_);
  XFree(symbols);
  xkb_ = XkbGetMap(display, XkbAllClientInfoMask, XkbUseCoreKbd);
  if (!xkb_) return;
  for (int keycode = xkb_->min_key_code; keycode <= xkb_->max_key_code; ++keycode) {
    groups_ = std::max(groups_, static_cast<unsigned>(XkbKeyNumGroups(xkb_, keycode)));
  }
}

KeyboardMap::~KeyboardMap() {
  if (xkb_) XkbFreeKeyboard(xkb_, 0, True);
}

const unsigned long* KeyboardMap::symbolsOf(int keycode) const {
  if (keycode < first_ || keycode > last_ || symbols_.empty()) return nullptr;
  // The table is flat: with first_ 8 and perKey_ 7, keycode 10 starts at index 14.
  return symbols_.data() + static_cast<std::ptrdiff_t>(keycode - first_) * perKey_;
}

std::uint32_t KeyboardMap::keysymAt(std::uint8_t keycode, unsigned state) const {
  if (!xkb_) return NoSymbol;
  unsigned consumed = 0;
  KeySym symbol = NoSymbol;
  if (!XkbTranslateKeyCode(xkb_, keycode, state, &consumed, &symbol)) return NoSymbol;
  return static_cast<std::uint32_t>(symbol);
}

bool KeyboardMap::carriesOnly(std::uint8_t keycode, std::uint32_t keysym) const {
  const unsigned long* bound = symbolsOf(keycode);
  if (!bound || perKey_ < 1 || bound[0] != keysym) return false;
  // Empty levels pass, so a key with 0x61, 0x61, 0, 0 carries only 0x61, while 0x61, 0x41 fails.
  return std::all_of(bound, bound + perKey_,
                     [&](unsigned long symbol) { return symbol == keysym || symbol == NoSymbol; });
}

std::vector<std::uint8_t> KeyboardMap::spareKeycodes() const {
  std::vector<std::uint8_t> spare;
  // From the top: programs that bind a spare key for a moment to type with it take the first.
  for (int keycode = last_; keycode >= first_ && valid(); --keycode) {
    // Not null here, as the loop runs only while valid() and within first_ to last_.
    const unsigned long* bound = symbolsOf(keycode);
    if (std::all_of(bound, bound + perKey_, [](unsigned long symbol) { return symbol == NoSymbol; })) {
      spare.push_back(static_cast<std::uint8_t>(keycode));
    }
  }
  return spare;
}

std::map<std::uint32_t, KeyPlace> KeyboardMap::layoutKeys(unsigned group, unsigned mods,
                                                          const std::set<std::uint8_t>& skip) const {
  std::map<std::uint32_t, KeyPlace> layout;
  // Shift is taken out because both levels are tried below; group 1 becomes 1 << 13.
  const unsigned state = (mods & ~ShiftMask) | ((group & 3) << 13);
  for (int keycode = last_; keycode >= first_; --keycode) {
    const auto key = static_cast<std::uint8_t>(keycode);
    if (skip.contains(key)) continue;
    for (bool shifted : {true, false}) {
      const std::uint32_t symbol = keysymAt(key, state | (shifted ? ShiftMask : 0));
      // Later writes replace earlier ones, so going from the top key down and from shifted to
      // unshifted leaves the lowest keycode, and on it the plain level. A symbol on keys 60 and 24
      // ends at 24, even if Shift is needed there.
      if (symbol != NoSymbol) layout[symbol] = {key, shifted};
    }
  }
  return layout;
}

}  // namespace vesk::x11
