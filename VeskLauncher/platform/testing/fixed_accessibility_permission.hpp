#pragma once
// The permission as the test sets it, counting the prompts and the settings pages opened.
#include "platform/accessibility_permission.hpp"

namespace vesk::testing {

class FixedAccessibilityPermission final : public AccessibilityPermission {
 public:
  explicit FixedAccessibilityPermission(bool trusted = true) : trusted(trusted) {}
  bool isTrusted() const override { return trusted; }
  void requestTrust() override { ++requests; }
  void openAccessibilitySettings() override { ++settingsOpened; }

  bool trusted;
  int requests = 0;
  int settingsOpened = 0;
};

}  // namespace vesk::testing
