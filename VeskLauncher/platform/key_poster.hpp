#pragma once
// Posts synthetic key presses to whatever window has the keyboard focus, as if typed: text
// insertion (Ctrl+V, Ctrl+C) and the snippet expander (Backspace, arrows) use it. Main
// thread only. On X11 every event posted is first announced to the shared ExpectedKeyEvents,
// so a keyboard watcher of this program can tell these keys from the user's. In a Wayland
// session no single route reaches every window: whenReachable says whether one does now.
// Where the route allows, the keys typed meanwhile can be held back from every window while
// the program's own keys go (holdTypedKeys), and given back after them in their order.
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
  // Holds every key typed from now on (by the user or another program) away from every window,
  // while the keys posted meanwhile go to the focused one, until releaseTypedKeys() gives the
  // held keys back there, in their order, after those posted. The key tap reports where among
  // the typed keys the hold began (TapEvent::Type::holdBegan): a key it reported before that
  // one reached its window. False where this route cannot hold keys; nothing is held then.
  // A hold already taken goes on.
  virtual bool holdTypedKeys() = 0;
  // Gives back what the hold took and ends it; without a hold nothing happens.
  virtual void releaseTypedKeys() = 0;
};

}  // namespace vesk
