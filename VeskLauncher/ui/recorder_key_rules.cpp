/*
 * Decides by a chain of early returns whose order matters: a press without a key code is refused
 * even with modifiers.
 */
#include "ui/recorder_key_rules.hpp"

namespace vesk {

namespace {
constexpr std::uint32_t kForwardDelete = 117;
}

RecorderOutcome recorderOutcome(const PressedKey& key, bool allowsClearing) {
  using Kind = RecorderOutcome::Kind;
  if (!key.keyCode) return {Kind::refuse, std::nullopt};
  const std::uint32_t code = *key.keyCode;
  // Tested before the single keys, or Delete and Escape with a modifier would end or clear
  // instead.
  if (!key.modifiers.isEmpty()) return {Kind::record, KeyCombo{code, key.modifiers}};
  if (code == KeyCode::deleteKey || code == kForwardDelete) {
    return {allowsClearing ? Kind::clear : Kind::finish, std::nullopt};
  }
  if (code == KeyCode::escape) return {Kind::finish, std::nullopt};
  if (KeyCode::isFunctionKey(code)) return {Kind::record, KeyCombo{code, {}}};
  return {Kind::refuse, std::nullopt};
}

}  // namespace vesk
