#pragma once
// The keyboard's mapping as the X server has it at one moment, fetched afresh when made (the
// core keysyms of every key and the XKB map behind them): what a key types in a given state,
// which keys type nothing, and where a layout's own keys type each character. It reads the
// display it is given and nothing else; the caller keeps that display to one thread.
#include <cstdint>
#include <map>
#include <set>
#include <vector>

struct _XDisplay;
struct _XkbDesc;

namespace vesk::x11 {

// Where a layout types a character: the key, and whether Shift is added to it.
struct KeyPlace {
  std::uint8_t keycode;
  bool shifted;
};

class KeyboardMap {
 public:
  explicit KeyboardMap(_XDisplay* display);
  ~KeyboardMap();
  KeyboardMap(const KeyboardMap&) = delete;
  KeyboardMap& operator=(const KeyboardMap&) = delete;

  // False where the server answered no mapping: every key then types nothing.
  bool valid() const { return !symbols_.empty(); }
  // The keysym `keycode` types in `state` (modifiers, and the group in bits 13 and 14, as a key
  // event's state carries them); 0 for none.
  std::uint32_t keysymAt(std::uint8_t keycode, unsigned state) const;
  // Whether `keycode` types `keysym` at each of its levels and nothing else, as a spare key
  // bound for typing does.
  bool carriesOnly(std::uint8_t keycode, std::uint32_t keysym) const;
  // The keys bound to no symbol, from the top.
  std::vector<std::uint8_t> spareKeycodes() const;
  // keysym: the key that types it in `group` with the modifiers `mods` in effect, Shift added
  // or not, the first key and the unshifted level winning; the keys in `skip` left out.
  std::map<std::uint32_t, KeyPlace> layoutKeys(unsigned group, unsigned mods, const std::set<std::uint8_t>& skip) const;
  // How many groups (layouts) the keyboard has, at least one.
  unsigned groups() const { return groups_; }

 private:
  const unsigned long* symbolsOf(int keycode) const;

  int first_ = 0, last_ = 0, perKey_ = 0;
  std::vector<unsigned long> symbols_;  // perKey_ keysyms for each key from first_ to last_
  _XkbDesc* xkb_ = nullptr;
  unsigned groups_ = 1;
};

}  // namespace vesk::x11
