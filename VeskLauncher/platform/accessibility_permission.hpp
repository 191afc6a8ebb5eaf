#pragma once
// Whether this program may watch the keyboard and post keys for the user, and the ways of
// asking for that permission that the settings and the first-run window offer. Main thread
// only. On X11 the permission comes with the session (see X11AccessibilityPermission).
#include "platform/input_trust.hpp"

namespace vesk {

class AccessibilityPermission : public InputTrust {
 public:
  // Asks the desktop to grant the permission, where it can ask the user.
  virtual void requestTrust() = 0;
  // Opens the desktop's settings page where the user grants the permission.
  virtual void openAccessibilitySettings() = 0;
};

}  // namespace vesk
