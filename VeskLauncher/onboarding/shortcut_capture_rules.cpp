#include "onboarding/shortcut_capture_rules.hpp"

namespace vesk {

CaptureOutcome captureOutcome(const PressedKey& key) {
  using Kind = CaptureOutcome::Kind;
  // A key we have no code for cannot be stored, with or without modifiers.
  if (!key.keyCode) return {Kind::refuse, std::nullopt};
  const std::uint32_t code = *key.keyCode;
  if (!key.modifiers.isEmpty()) return {Kind::report, KeyCombo{code, key.modifiers}};
  if (code == KeyCode::escape) return {Kind::report, std::nullopt};
  if (KeyCode::isFunctionKey(code)) return {Kind::report, KeyCombo{code, {}}};
  return {Kind::refuse, std::nullopt};
}

}  // namespace vesk
