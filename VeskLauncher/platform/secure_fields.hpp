#pragma once
// Whether the keyboard focus is in a password field of another application, as that
// application tells the desktop's accessibility bus: the snippet expander feeds nothing typed
// there. Followed only between start() and stop(), from the focus changes the applications
// report (nothing is asked on a clock). Main thread only; `changed` runs on the main thread.
#include <functional>

namespace vesk {

// What this session can tell of password fields, beside the password prompts known by their
// windows (platform/password_prompts.hpp).
struct SecureFieldReach {
  // The accessibility bus is there: GTK applications always report their fields on it.
  bool accessibilityBus = false;
  // The desktop's accessibility support is on: Qt applications and browsers report theirs too.
  bool accessibilityOn = false;
  bool operator==(const SecureFieldReach&) const = default;
};

class SecureFieldWatch {
 public:
  enum class Focus {
    plain,     // no password field has the focus, as far as the bus tells
    password,  // a password field has it
    unsettled  // the focus just moved and what it moved to is being asked
  };

  virtual ~SecureFieldWatch() = default;
  // Starts following the focus; `changed` runs after each change of focus(), and again each
  // time the focus moves to another object while it is unsettled (every move is a call with
  // focus() unsettled). Starting again replaces `changed`.
  virtual void start(std::function<void()> changed) = 0;
  // Stops following; focus() is plain until the next start().
  virtual void stop() = 0;
  virtual Focus focus() const = 0;
  // Answers what the session can tell once it is known, and again whenever it changes, for as
  // long as the watch lives. A later call replaces the earlier one's `answer`.
  virtual void followReach(std::function<void(SecureFieldReach)> answer) = 0;
};

}  // namespace vesk
