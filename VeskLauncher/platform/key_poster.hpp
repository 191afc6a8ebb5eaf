#pragma once
// Posts synthetic key presses to whatever window has the keyboard focus, as if typed: text
// insertion (Ctrl+V, Ctrl+C) and the snippet expander (Backspace, arrows) use it. Main
// thread only. On X11 every event posted is first announced to the shared ExpectedKeyEvents,
// so a keyboard watcher of this program can tell these keys from the user's. In a Wayland
// session no single route reaches every window: whenReachable says whether one does now.
#include <cstdint>
#include <functional>

namespace vesk {

// Modifier flags of postKey, in the system's own event-flag numbering.
namespace EventFlags {
inline constexpr std::uint64_t shift = 0x20000;
inline constexpr std::uint64_t control = 0x40000;   // Super on X11
inline constexpr std::uint64_t option = 0x80000;    // Alt
inline constexpr std::uint64_t command = 0x100000;  // Ctrl
}  // namespace EventFlags

class KeyPoster {
 public:
  virtual ~KeyPoster() = default;
  // One press and release of the key `keyCode` (a stored key code) with the modifiers of
  // `flags` held. A key with no place on this system is not posted.
  virtual void postKey(std::uint16_t keyCode, std::uint64_t flags) = 0;
  // Calls `answer` on the main thread with whether keys posted next reach the window that has
  // the keyboard focus: at once where the route is open (XTest, a virtual keyboard), once the
  // route runs where the desktop may ask the user first (the RemoteDesktop portal); false where
  // no route reaches that window. May call it before returning.
  virtual void whenReachable(std::function<void(bool)> answer) = 0;
};

}  // namespace vesk
