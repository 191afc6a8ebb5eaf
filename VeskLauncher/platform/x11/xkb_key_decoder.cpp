/*
 * Decodes raw key presses with an xkbcommon state that is fed from the presses and releases passed
 * to key(). held_ records the keys that are down; it filters out repeats and stray releases and
 * lets resetState() rebuild the modifiers under a new keymap. A press is decoded before it is
 * applied to the state. Symbols set through bindSymbols() sit in a separate table that is looked
 * up before the keymap and survives a keymap change.
 */
#include "platform/x11/xkb_key_decoder.hpp"

#include <algorithm>
#include <array>

#include "platform/key_poster.hpp"
#include "platform/x11/x11_key_table.hpp"

namespace vesk {

SharedKeymap adoptKeymap(xkb_keymap* keymap) {
  if (!keymap) return nullptr;
  return SharedKeymap(keymap, &xkb_keymap_unref);
}

XkbKeyDecoder::XkbKeyDecoder(SharedKeymap keymap, KeyboardLocks locks) : keymap_(std::move(keymap)) {
  resetState(locks);
}

void XkbKeyDecoder::setKeymap(SharedKeymap keymap) {
  if (!keymap) return;
  // Read before the keymap is replaced, because resetState() discards the state that holds the
  // locks.
  KeyboardLocks locks{xkb_state_serialize_mods(state_.get(), XKB_STATE_MODS_LOCKED),
                      xkb_state_serialize_layout(state_.get(), XKB_STATE_LAYOUT_LOCKED)};
  keymap_ = std::move(keymap);
  resetState(locks);
}

void XkbKeyDecoder::bindSymbols(std::uint32_t firstKey, std::uint32_t perKey,
                                const std::vector<std::uint32_t>& symbols) {
  // A perKey of zero would never advance, and an incomplete last group is left out. With firstKey
  // 24, perKey 2 and five symbols, keycodes 24 and 25 get two each and the fifth is dropped.
  for (std::size_t start = 0; perKey > 0 && start + perKey <= symbols.size(); start += perKey) {
    std::uint32_t keycode = firstKey + static_cast<std::uint32_t>(start / perKey);
    std::vector<xkb_keysym_t> keySymbols(symbols.begin() + static_cast<std::ptrdiff_t>(start),
                                         symbols.begin() + static_cast<std::ptrdiff_t>(start + perKey));
    if (std::ranges::all_of(keySymbols, [](xkb_keysym_t symbol) { return symbol == XKB_KEY_NoSymbol; })) {
      bound_.erase(keycode);
    } else {
      bound_[keycode] = std::move(keySymbols);
    }
  }
}

void XkbKeyDecoder::resetState(KeyboardLocks locks) {
  state_.reset(xkb_state_new(keymap_.get()));
  ctrl_ = xkb_keymap_mod_get_index(keymap_.get(), XKB_MOD_NAME_CTRL);
  alt_ = xkb_keymap_mod_get_index(keymap_.get(), XKB_MOD_NAME_ALT);
  logo_ = xkb_keymap_mod_get_index(keymap_.get(), XKB_MOD_NAME_LOGO);
  shift_ = xkb_keymap_mod_get_index(keymap_.get(), XKB_MOD_NAME_SHIFT);
  // Only the locks are taken from outside: a modifier set by hand would never be released
  // by the key's release, so the held ones come from the keys seen down.
  xkb_state_update_mask(state_.get(), 0, 0, locks.modifiers, 0, 0, locks.layout);
  // Pressing the held keys again restores their modifiers, so a Shift held across the change still
  // counts and its release still undoes it.
  for (std::uint32_t keycode : held_) xkb_state_update_key(state_.get(), keycode, XKB_KEY_DOWN);
}

std::optional<TapEvent> XkbKeyDecoder::key(std::uint32_t keycode, bool press) {
  if (!press) {
    // A release whose press was not seen, as for a key held since before the start, does not touch
    // the state.
    if (held_.erase(keycode)) xkb_state_update_key(state_.get(), keycode, XKB_KEY_UP);
    return std::nullopt;
  }
  auto active = [&](xkb_mod_index_t index) {
    // A keymap may lack a modifier, and the call returns -1 on error, so only a positive result
    // counts as active.
    return index != XKB_MOD_INVALID && xkb_state_mod_index_is_active(state_.get(), index, XKB_STATE_MODS_EFFECTIVE) > 0;
  };
  TapEvent event;
  event.type = TapEvent::Type::keyDown;
  // X keycodes are the evdev codes plus 8: keycode 38 is evdev 30. Below 8 the unsigned
  // subtraction would wrap.
  if (keycode >= 8) {
    if (auto stored = x11::keyCodeForEvdev(keycode - 8)) event.keyCode = static_cast<std::uint16_t>(*stored);
  }
  // Ctrl is reported as command and the logo key as control. The state does not contain this press
  // yet, so pressing Shift itself carries no shift flag, while the next key does.
  if (active(ctrl_)) event.flags |= EventFlags::command;
  if (active(alt_)) event.flags |= EventFlags::option;
  if (active(logo_)) event.flags |= EventFlags::control;
  if (active(shift_)) event.flags |= EventFlags::shift;
  std::array<char, 64> buffer{};
  if (auto bound = bound_.find(keycode); bound != bound_.end()) {
    // The second symbol is the shifted one; a key bound to one symbol types it either way.
    const auto& symbols = bound->second;
    xkb_keysym_t symbol = symbols[0];
    if ((event.flags & EventFlags::shift) && symbols.size() > 1 && symbols[1] != XKB_KEY_NoSymbol) symbol = symbols[1];
    // The size returned counts the NUL: "a" gives 2. Zero means the symbol has no text, and a
    // negative size that the buffer is too small; both leave the characters empty.
    int size = xkb_keysym_to_utf8(symbol, buffer.data(), buffer.size());
    if (size > 1) event.characters.assign(buffer.data(), static_cast<std::size_t>(size - 1));  // without the NUL
  } else {
    int length = xkb_state_key_get_utf8(state_.get(), keycode, buffer.data(), buffer.size());
    // Here the length leaves out the NUL and may exceed the buffer when the text was cut, so such
    // text is dropped whole.
    if (length > 0 && static_cast<std::size_t>(length) < buffer.size()) event.characters.assign(buffer.data(), length);
  }
  // A key already down repeats; it stays down once.
  if (held_.insert(keycode).second) xkb_state_update_key(state_.get(), keycode, XKB_KEY_DOWN);
  return event;
}

}  // namespace vesk
