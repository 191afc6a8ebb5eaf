#pragma once
// Turns raw key events, which carry an X keycode and no modifier state, into what the key
// types and the modifiers held, through xkbcommon. It keeps the modifier state itself from
// every press and release it is shown (the program's own synthetic keys included) and
// follows keymap changes. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <xkbcommon/xkbcommon.h>

#include "platform/key_tap.hpp"

namespace vesk {

using SharedKeymap = std::shared_ptr<xkb_keymap>;

// Locked modifiers (Caps Lock, Num Lock) and the locked layout.
struct KeyboardLocks {
  xkb_mod_mask_t modifiers = 0;
  xkb_layout_index_t layout = 0;
};

// Takes over one reference of `keymap` (nothing for a null one).
SharedKeymap adoptKeymap(xkb_keymap* keymap);

class XkbKeyDecoder {
 public:
  // `locks`: as the server has them now.
  explicit XkbKeyDecoder(SharedKeymap keymap, KeyboardLocks locks = KeyboardLocks());
  XkbKeyDecoder(const XkbKeyDecoder&) = delete;
  XkbKeyDecoder& operator=(const XkbKeyDecoder&) = delete;

  // Follows a keymap change: keys held and the locks carry over.
  void setKeymap(SharedKeymap keymap);
  // Follows a core keyboard-mapping change: from `firstKey` on, each key types the symbols
  // of its `perKey` (unshifted, shifted, ...). These win over the keymap, which may have
  // been fetched after they changed again; a key bound to no symbol goes back to it.
  void bindSymbols(std::uint32_t firstKey, std::uint32_t perKey, const std::vector<std::uint32_t>& symbols);
  // One raw event. A press answers what the key types with the modifiers held before it;
  // a release only updates the state.
  std::optional<TapEvent> key(std::uint32_t keycode, bool press);

 private:
  void resetState(KeyboardLocks locks);

  SharedKeymap keymap_;
  std::unique_ptr<xkb_state, decltype(&xkb_state_unref)> state_{nullptr, &xkb_state_unref};
  std::set<std::uint32_t> held_;
  std::map<std::uint32_t, std::vector<xkb_keysym_t>> bound_;  // keycode: symbols, from bindSymbols()
  xkb_mod_index_t ctrl_ = XKB_MOD_INVALID, alt_ = XKB_MOD_INVALID, logo_ = XKB_MOD_INVALID, shift_ = XKB_MOD_INVALID;
};

}  // namespace vesk
