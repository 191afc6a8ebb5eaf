#pragma once
// Synthetic keys into native Wayland windows through the compositor's virtual keyboard
// (zwp_virtual_keyboard_v1: sway, Hyprland), on the application's own Wayland connection. One
// keyboard for the application's life: at each new one the focused window would see its
// keyboard leave (a panel hides on that). Its keymap is a plain US layout, and keys are named
// by their evdev codes, so Ctrl+V is the V key whatever layout the user types with. Main
// thread only.
#include <cstdint>
#include <memory>

#include "platform/key_poster.hpp"
#include "platform/wayland/us_keymap.hpp"
#include "platform/wayland/wayland_connection.hpp"

struct wl_seat;
struct zwp_virtual_keyboard_manager_v1;
struct zwp_virtual_keyboard_v1;

namespace vesk {

class WaylandVirtualKeyboard final : public KeyPoster {
 public:
  // The keyboard, its keymap uploaded; nothing where the compositor offers no virtual
  // keyboard or no seat, or no keymap can be made.
  static std::unique_ptr<WaylandVirtualKeyboard> over(wayland::WaylandConnection& connection);
  ~WaylandVirtualKeyboard() override;
  WaylandVirtualKeyboard(const WaylandVirtualKeyboard&) = delete;
  WaylandVirtualKeyboard& operator=(const WaylandVirtualKeyboard&) = delete;

  void postKey(std::uint16_t keyCode, std::uint64_t flags) override;
  // True while the connection lasts: the compositor gives the keys to whichever window has
  // the focus.
  void whenReachable(std::function<void(bool)> answer) override;
  // The compositor gives the user's keys to the window whatever this keyboard does: none is held.
  // Texts are pasted on this route.
  Posting postKeys(std::span<const KeyStroke> keys) override { return postEach(*this, keys); }
  Typing typeText(std::string_view, std::size_t) override { return Typing::cannot; }
  bool holdTypedKeys() override { return false; }
  bool isHolding() const override { return false; }
  void releaseTypedKeys() override {}

 private:
  WaylandVirtualKeyboard(wayland::WaylandConnection& connection, wl_seat* seat,
                         zwp_virtual_keyboard_manager_v1* manager, zwp_virtual_keyboard_v1* keyboard,
                         UsKeymap::ModifierMasks masks);
  void key(std::uint32_t evdevCode, bool press);

  wayland::WaylandConnection& connection_;
  wl_seat* seat_;
  zwp_virtual_keyboard_manager_v1* manager_;
  zwp_virtual_keyboard_v1* keyboard_;
  UsKeymap::ModifierMasks masks_;
};

}  // namespace vesk
