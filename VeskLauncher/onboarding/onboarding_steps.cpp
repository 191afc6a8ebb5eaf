#include "onboarding/onboarding_steps.hpp"

#include "platform/input_trust.hpp"
#include "ui/session_texts.hpp"

namespace vesk {

bool initialShortcutConfirmed(const KeyCombo& hotkey) { return hotkey != KeyCombo::defaultHotkey; }

int doneCount(bool shortcutConfirmed, bool accessibilityTrusted, bool launchAtLogin) {
  return int(shortcutConfirmed) + int(accessibilityTrusted) + int(launchAtLogin);
}

std::string shortcutDetail(bool isRecording) {
  return isRecording ? "Press the keys you want\u2026" : kShortcutGrabbedDetail;
}

std::string accessibilityDetail(bool trusted) {
  return trusted ? "Granted. Snippets and paste actions are on." : std::string(kNeedsX11Session);
}

}  // namespace vesk
