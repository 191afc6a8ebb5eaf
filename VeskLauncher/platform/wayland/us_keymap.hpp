#pragma once
// A plain US keyboard as xkbcommon compiles it from the evdev rules: the keymap a virtual
// keyboard uploads, its modifiers' masks, and the keysym of each key, so that synthetic keys
// named by their evdev codes mean the same whatever layout the user types with. Any thread;
// one object per thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace vesk {

class UsKeymap {
 public:
  // Nothing where xkbcommon finds no keyboard descriptions (xkb-data is missing).
  static std::optional<UsKeymap> make();

  // The keymap in xkbcommon's text form (XKB_KEYMAP_FORMAT_TEXT_V1).
  std::string text() const;
  // The masks of the modifiers that Ctrl, Shift, Alt and Super set.
  struct ModifierMasks {
    std::uint32_t shift = 0;
    std::uint32_t control = 0;
    std::uint32_t alt = 0;
    std::uint32_t super = 0;
  };
  ModifierMasks modifierMasks() const;
  // The keysym of the key with this evdev code, unshifted; 0 for none.
  std::uint32_t keysym(std::uint32_t evdevCode) const;

 private:
  struct Free {
    void operator()(xkb_context* context) const;
    void operator()(xkb_keymap* keymap) const;
    void operator()(xkb_state* state) const;
  };
  UsKeymap() = default;

  std::unique_ptr<xkb_context, Free> context_;
  std::unique_ptr<xkb_keymap, Free> keymap_;
  std::unique_ptr<xkb_state, Free> state_;
};

// The evdev codes of the left-hand modifier keys a chord holds.
namespace evdev {
inline constexpr std::uint32_t leftControl = 29, leftShift = 42, leftAlt = 56, leftSuper = 125;
}  // namespace evdev

}  // namespace vesk
