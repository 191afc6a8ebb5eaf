/*
 * Compiles the US layout through xkbcommon and answers from the result. make() builds the context,
 * then the keymap, then a state, each from the one before. It gives out an object once all three
 * exist, so the other methods use them without a check.
 */
#include "platform/wayland/us_keymap.hpp"

#include <cstdlib>

#include <xkbcommon/xkbcommon.h>

namespace vesk {

void UsKeymap::Free::operator()(xkb_context* context) const { xkb_context_unref(context); }
void UsKeymap::Free::operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
void UsKeymap::Free::operator()(xkb_state* state) const { xkb_state_unref(state); }

std::optional<UsKeymap> UsKeymap::make() {
  UsKeymap made;
  made.context_.reset(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
  if (!made.context_) return std::nullopt;
  const xkb_rule_names names{.rules = "evdev", .model = "pc105", .layout = "us", .variant = "", .options = ""};
  made.keymap_.reset(xkb_keymap_new_from_names(made.context_.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
  if (!made.keymap_) return std::nullopt;
  made.state_.reset(xkb_state_new(made.keymap_.get()));
  if (!made.state_) return std::nullopt;
  return made;
}

std::string UsKeymap::text() const {
  // xkbcommon allocates the string with malloc, so free releases it; a failure gives an empty
  // string.
  std::unique_ptr<char, decltype(&std::free)> text(xkb_keymap_get_as_string(keymap_.get(), XKB_KEYMAP_FORMAT_TEXT_V1),
                                                   &std::free);
  return text ? std::string(text.get()) : std::string();
}

UsKeymap::ModifierMasks UsKeymap::modifierMasks() const {
  auto mask = [this](const char* name) {
    xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap_.get(), name);
    // Index 2 gives 1 << 2 = 4; a modifier the keymap lacks gives 0, which changes nothing when
    // or-ed in.
    return index == XKB_MOD_INVALID ? 0u : 1u << index;
  };
  return {.shift = mask(XKB_MOD_NAME_SHIFT),
          .control = mask(XKB_MOD_NAME_CTRL),
          .alt = mask(XKB_MOD_NAME_ALT),
          .super = mask(XKB_MOD_NAME_LOGO)};
}

// No pressed key or modifier is fed into the state, so the symbol is the unshifted one; code 29 is
// looked up as 37.
std::uint32_t UsKeymap::keysym(std::uint32_t evdevCode) const {
  // xkbcommon numbers keys as the X server does: the evdev code + 8.
  return xkb_state_key_get_one_sym(state_.get(), evdevCode + 8);
}

}  // namespace vesk
