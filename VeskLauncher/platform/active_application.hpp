#pragma once
// The application whose window has the keyboard focus, as the clipboard monitor, the
// snippet expander and text insertion need it, and a way back to a window the user left.
// Main thread only; observers run on the main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/published.hpp"

namespace vesk {

// Where a paste goes, as far as the desktop and the installed entries tell.
enum class PasteTarget {
  ordinary,  // an application known not to be a terminal: its desktop entry says so
  terminal,  // a terminal emulator, by its desktop entry or its window's class
  unknown,   // neither tells, or the desktop does not say which application is active
};

using WindowId = std::uint32_t;  // an X window or a native Wayland window; 0 is none
// Set in the ids of native Wayland windows, which the session's tracker numbers itself; the
// X server's window ids never have it (they use 29 bits at most).
inline constexpr WindowId nativeWindowFlag = 0x80000000;

struct ActiveApplication {
  WindowId window = 0;
  // The application's "bundle identifier": its desktop-file id without ".desktop"
  // ("org.keepassxc.KeePassXC"); empty when the window does not tell.
  std::string bundleID;
  std::string name;  // the localised name; empty when unknown
  // In a terminal Ctrl+C interrupts the running program and Ctrl+V pastes nothing; an
  // application that may be one is pasted into as one might be.
  PasteTarget pasteTarget = PasteTarget::unknown;
  // A window of this process (the launcher's panel, Settings): it keeps the name a desktop
  // entry gives it, but a copy another program makes while it is active is not its.
  bool ownWindow = false;

  bool operator==(const ActiveApplication&) const = default;
};

class ActiveApplicationTracker {
 public:
  virtual ~ActiveApplicationTracker() = default;

  // The application of the active window; nothing when no window is active.
  virtual std::optional<ActiveApplication> current() const = 0;
  // Asks for `window` to become active again. Returns at once; current() tells when it is.
  virtual void activate(WindowId window) = 0;
  // Calls `observer` after every change of the active window, while the subscription lives.
  [[nodiscard]] virtual Subscription onChange(std::function<void()> observer) = 0;
  // False where the application of some windows cannot be known (native windows of a GNOME
  // Wayland session, or of a KWin that refused to say): current() answers nothing for them, so
  // exclusions cannot apply there and no copy is said to come from them. It may change while
  // the program runs; the observers of onChange hear when it does.
  virtual bool tellsEveryApplication() const = 0;
};

}  // namespace vesk
