/*
 * Runs a table of stored shortcuts through portalTrigger and compares the text, modifiers first
 * and then the key's name, or nullopt where a key has none to give.
 */
#include "platform/dbus/portal_trigger.hpp"

#include <gtest/gtest.h>

namespace vesk {
namespace {

using Modifiers = KeyCombo::Modifiers;

// The stored command modifier comes out as CTRL and control as LOGO, so control with shift and k
// reads "SHIFT+LOGO+k".
TEST(PortalTriggerTest, AStoredShortcutReadsAsTheModifiersAndTheKeysymTheKeyPrints) {
  const struct {
    KeyCombo combo;
    std::optional<std::string> trigger;
  } cases[] = {
      {KeyCombo::defaultHotkey, "CTRL+space"},
      {{KeyCode::k, Modifiers::control | Modifiers::shift}, "SHIFT+LOGO+k"},
      {{KeyCode::space, Modifiers::option | Modifiers::command}, "CTRL+ALT+space"},
      {{96, {}}, "F5"},
      {{18, Modifiers::command}, "CTRL+1"},
      {{KeyCode::comma, Modifiers::command}, "CTRL+comma"},
      {{116, Modifiers::option}, "ALT+Page_Up"},
      {{KeyCode::leftArrow, Modifiers::control}, "LOGO+Left"},
      {{KeyCode::forwardDelete, Modifiers::command}, "CTRL+Delete"},
      {{82, Modifiers::command}, std::nullopt},  // a keypad key: the desktop asks for a trigger
  };
  for (const auto& [combo, trigger] : cases) EXPECT_EQ(portalTrigger(combo), trigger) << combo.displayString();
}

}  // namespace
}  // namespace vesk
