#include "onboarding/onboarding_steps.hpp"

#include "platform/input_trust.hpp"

namespace vesk {

bool initialShortcutConfirmed(const KeyCombo& hotkey) { return hotkey != KeyCombo::defaultHotkey; }

int doneCount(bool shortcutConfirmed, bool accessibilityTrusted, bool launchAtLogin) {
  return int(shortcutConfirmed) + int(accessibilityTrusted) + int(launchAtLogin);
}

std::string shortcutLabel(const KeyCombo& combo) {
  using Modifiers = KeyCombo::Modifiers;
  std::string glyphs;
  if (combo.modifiers.contains(Modifiers::control)) glyphs += "\u2303";
  if (combo.modifiers.contains(Modifiers::option)) glyphs += "\u2325";
  if (combo.modifiers.contains(Modifiers::shift)) glyphs += "\u21E7";
  if (combo.modifiers.contains(Modifiers::command)) glyphs += "\u2318";
  const std::string key = KeyCode::name(combo.keyCode);
  return glyphs.empty() ? key : glyphs + " " + key;
}

std::string shortcutDetail(bool isRecording) {
  return isRecording ? "Press the keys you want\u2026" : "Press it anywhere to open Vesk Launcher.";
}

std::string accessibilityDetail(bool trusted) {
  return trusted ? "Granted. Snippets and paste actions are on." : std::string(kNeedsX11Session);
}

}  // namespace vesk
