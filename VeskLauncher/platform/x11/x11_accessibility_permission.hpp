#pragma once
// The permission on X11: granted when the session is X11 and the server has XTEST and
// RECORD (X11InputTrust). Nothing on X11 hands out or withholds it, so there
// is nobody to ask and no settings page to open. Main thread only.
#include "platform/accessibility_permission.hpp"
#include "platform/x11/x11_input_trust.hpp"

namespace vesk {

class X11AccessibilityPermission final : public AccessibilityPermission {
 public:
  bool isTrusted() const override { return trust_.isTrusted(); }
  // An X11 server lets every client of the session post and watch keys; there is no
  // prompt to show.
  void requestTrust() override {}
  // No X11 desktop has a page that grants this, so no program is started: the callers'
  // texts tell the user that an X11 session is what is needed.
  void openAccessibilitySettings() override {}

 private:
  X11InputTrust trust_;
};

}  // namespace vesk
