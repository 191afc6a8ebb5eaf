/*
 * Turns the session's abilities and a few flags into the done marks, the count and the texts of
 * the setup steps. It keeps no state, so callers ask again after a change.
 */
#include "onboarding/onboarding_steps.hpp"

#include "onboarding/practice_examples.hpp"
#include "ui/session_texts.hpp"

namespace vesk {

bool initialShortcutConfirmed(const KeyCombo& hotkey) { return hotkey != KeyCombo::defaultHotkey; }

int doneCount(bool shortcutConfirmed, bool snippetsReady, bool launchAtLogin) {
  // Each true counts as one: true, false, true gives 2.
  return int(shortcutConfirmed) + int(snippetsReady) + int(launchAtLogin);
}

bool snippetsStepDone(const SessionAbilities& session, bool keysReadable, bool triedSnippet) {
  return session.wayland() ? triedSnippet : keysReadable;
}

std::string shortcutDetail(bool isRecording) {
  return isRecording ? "Press the keys you want\u2026" : kShortcutGrabbedDetail;
}

std::string snippetsDetail(const SessionAbilities& session, bool keysReadable, bool triedSnippet) {
  if (session.wayland()) {
    std::string detail = keywordsText(session);
    // The hint goes once the example has been tried. The leading space parts it from the keywords
    // text. keysReadable plays no part in a Wayland session, nor triedSnippet in the X11 texts
    // below.
    if (!triedSnippet) detail += std::string(" Type \u201C") + kPracticeSnippet + "\u201D below to see one.";
    return detail;
  }
  if (keysReadable) {
    return "Keywords expand as you type, in any app: X11 needs no permission for it.";
  }
  return "Keywords cannot expand: this X server lets no program read the keys typed or type them (it lacks RECORD "
         "or XTEST). Snippets can still be inserted from the panel.";
}

}  // namespace vesk
