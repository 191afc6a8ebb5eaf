#include "services/gnome_shortcut_keeper.hpp"

#include <gtest/gtest.h>

#include "app/model_fixture.hpp"
#include "platform/testing/memory_custom_keybindings.hpp"

namespace vesk::testing {
namespace {

const std::string kTheirs = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/";

class GnomeShortcutKeeperTest : public ModelTest {
 protected:
  GnomeShortcutKeeperTest() {
    // The user's own binding, which nothing here may touch.
    desktop_.paths = {kTheirs};
    desktop_.bindings[kTheirs] = CustomKeybinding{"Terminal", "foot", "<Super>Return"};
  }
  void setHotkey(KeyCombo combo) {
    model().settings.modify([&](AppSettings& settings) { settings.hotkey = combo; });
  }
  // Vectors compare in order, so this also requires the user's path to stay first and ours to
  // follow it.
  std::vector<std::string> theirsThenOurs() const { return {kTheirs, MemoryCustomKeybindings::kOurPath}; }

  // Must stay above keeper_, which is constructed with it: members are built in declaration order
  // and destroyed in reverse.
  MemoryCustomKeybindings desktop_;
  GnomeShortcutKeeper keeper_{model().settings, desktop_, "VeskLauncher --toggle"};
};

TEST_F(GnomeShortcutKeeperTest, AddingWritesTheShortcutBesideTheUsersOwn) {
  keeper_.refresh();
  EXPECT_FALSE(keeper_.added.get());
  keeper_.add();
  EXPECT_TRUE(keeper_.added.get());
  EXPECT_EQ(keeper_.failure.get(), std::nullopt);
  EXPECT_EQ(desktop_.ours(), (CustomKeybinding{"Vesk Launcher", "VeskLauncher --toggle", "<Control>space"}));
  EXPECT_EQ(desktop_.paths, theirsThenOurs());
  EXPECT_EQ(desktop_.bindings[kTheirs], (CustomKeybinding{"Terminal", "foot", "<Super>Return"}));

  keeper_.add();  // a second press lists it once
  EXPECT_EQ(desktop_.paths, theirsThenOurs());
}

TEST_F(GnomeShortcutKeeperTest, ANewShortcutRewritesTheBindingOnlyOnceAdded) {
  setHotkey({KeyCode::k, KeyCombo::Modifiers::command | KeyCombo::Modifiers::shift});
  EXPECT_EQ(desktop_.writes, 0);  // never added: GNOME's settings stay as the user left them
  EXPECT_EQ(desktop_.paths, std::vector<std::string>{kTheirs});

  keeper_.add();
  setHotkey({KeyCode::space, KeyCombo::Modifiers::option});
  EXPECT_EQ(desktop_.ours()->binding, "<Alt>space");
  EXPECT_EQ(desktop_.paths, theirsThenOurs());
  EXPECT_TRUE(keeper_.added.get());

  // A change of another setting writes nothing.
  const int writes = desktop_.writes;
  // The hotkey is part of the same settings value, so the keeper is told of this edit too and has
  // to see that its shortcut is unchanged.
  model().settings.modify([](AppSettings& settings) { settings.launchAtLogin = !settings.launchAtLogin; });
  EXPECT_EQ(desktop_.writes, writes);
}

TEST_F(GnomeShortcutKeeperTest, AShortcutGnomeCannotNameTakesOursOutRatherThanLeaveTheOldKeys) {
  keeper_.add();
  // No GNOME key name exists for code 200 here, and the settings change alone must trigger the
  // removal.
  setHotkey({200, KeyCombo::Modifiers::command});
  EXPECT_FALSE(keeper_.added.get());
  EXPECT_EQ(desktop_.paths, std::vector<std::string>{kTheirs});
  // Only the user's entry is left, so our binding's own data went as well as its path in the list.
  EXPECT_EQ(desktop_.bindings.size(), 1u);

  keeper_.add();  // and says why it cannot add it again
  EXPECT_FALSE(keeper_.added.get());
  ASSERT_TRUE(keeper_.failure.get().has_value());
  EXPECT_NE(keeper_.failure.get()->find("Choose another shortcut"), std::string::npos);
}

TEST_F(GnomeShortcutKeeperTest, ARefusedWriteIsSaidAndNothingCountsAsAdded) {
  desktop_.refusal = KeybindingError{"GNOME's keyboard shortcuts cannot be changed: the system has locked them."};
  keeper_.add();
  EXPECT_FALSE(keeper_.added.get());
  EXPECT_EQ(keeper_.failure.get(), desktop_.refusal->message);

  desktop_.refusal.reset();
  // A later success must also clear the failure kept from the refused attempt.
  keeper_.add();
  EXPECT_TRUE(keeper_.added.get());
  EXPECT_EQ(keeper_.failure.get(), std::nullopt);
}

TEST_F(GnomeShortcutKeeperTest, RefreshReadsWhatGnomeHolds) {
  // Written straight to the store, past the keeper, so only refresh can bring added up to date.
  desktop_.write({"Vesk Launcher", "VeskLauncher --toggle", "<Control>space"});  // from an earlier run
  keeper_.refresh();
  EXPECT_TRUE(keeper_.added.get());
  desktop_.remove();  // the user took it out in GNOME's Settings
  keeper_.refresh();
  EXPECT_FALSE(keeper_.added.get());
}

}  // namespace
}  // namespace vesk::testing
