// The first-run window's step texts and the shortcut capture's key rules, without widgets.
#include <gtest/gtest.h>

#include "onboarding/onboarding_steps.hpp"
#include "onboarding/shortcut_capture_rules.hpp"
#include "support/key_names.hpp"

namespace vesk::testing {
namespace {

constexpr std::uint32_t kK = 40;

// Each case after the default changes one part of it, the key or the modifiers, so a comparison
// that ignored either would fail here.
TEST(OnboardingSteps, OnlyAShortcutOtherThanTheDefaultCountsAsConfirmedAtOpening) {
  struct Case {
    KeyCombo hotkey;
    bool confirmed;
  };
  const Case cases[] = {
      {KeyCombo::defaultHotkey, false},
      {{KeyCode::space, option}, true},           // same key, other modifier (the old default)
      {{KeyCode::space, command | shift}, true},  // a modifier more
      {{kK, command}, true},                      // same modifier, other key
  };
  for (const Case& c : cases) EXPECT_EQ(initialShortcutConfirmed(c.hotkey), c.confirmed) << c.hotkey.displayString();
  // The count is of true flags wherever they stand: two of three here, with the gap in the middle.
  EXPECT_EQ(doneCount(true, false, true), 2);
}

// A report without a combination is a cancel, which only bare Escape gives here; Shift+Escape is
// reported as a shortcut like any other. A refusal carries no combination, and a key without a
// known code is refused even with a modifier held.
TEST(ShortcutCaptureRules, EscapeCancelsFunctionKeysStandAloneOtherPlainKeysAreRefused) {
  using Kind = CaptureOutcome::Kind;
  struct Case {
    const char* name;
    PressedKey key;
    CaptureOutcome outcome;
  };
  // The super-alt-A case expects the raw modifier value 6, so it also pins the bits behind control
  // and option.
  const Case cases[] = {
      {"escape", {KeyCode::escape, {}}, {Kind::report, std::nullopt}},
      {"shift-escape", {KeyCode::escape, shift}, {Kind::report, KeyCombo{KeyCode::escape, shift}}},
      {"F5", {kF5, {}}, {Kind::report, KeyCombo{kF5, {}}}},
      {"A", {kA, {}}, {Kind::refuse, std::nullopt}},
      {"delete", {KeyCode::deleteKey, {}}, {Kind::refuse, std::nullopt}},
      {"super-alt-A", {kA, control | option}, {Kind::report, KeyCombo{kA, KeyCombo::Modifiers{6}}}},
      {"shift-A", {kA, shift}, {Kind::report, KeyCombo{kA, shift}}},
      {"an unknown key", {std::nullopt, command}, {Kind::refuse, std::nullopt}},
  };
  for (const Case& c : cases) EXPECT_EQ(captureOutcome(c.key), c.outcome) << c.name;
}

}  // namespace
}  // namespace vesk::testing
