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

using WindowId = std::uint32_t;  // an X window; 0 is none

struct ActiveApplication {
  WindowId window = 0;
  // The application's "bundle identifier": its desktop-file id without ".desktop"
  // ("org.keepassxc.KeePassXC"); empty when the window does not tell.
  std::string bundleID;
  std::string name;         // the localised name; empty when unknown
  bool isTerminal = false;  // Ctrl+C interrupts there and Ctrl+V pastes nothing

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
};

}  // namespace vesk
