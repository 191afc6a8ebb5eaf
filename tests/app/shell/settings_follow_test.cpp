// What the running application does when settings, workflows or the input trust change: the
// login item, the workflows' shortcuts, the indexed folders and the cached trust.
#include "app/shell/delegate_fixture.hpp"
#include "support/key_names.hpp"

namespace vesk {
namespace {

using testing::DelegateTest;
using namespace std::chrono_literals;

using testing::controlOptionJ;

class SettingsFollowTest : public DelegateTest {
 protected:
  // Starts the application with one workflow "w" whose hotkey node asks for controlOptionJ, and
  // lets its shortcut be registered; the node's id.
  std::string startWithHotkeyWorkflow() {
    Workflow workflow{"w", "w", "", true, {}, {}, {}, false, false};
    const std::string nodeID = workflow.addNode(NodeKind::Hotkey{controlOptionJ, HotkeyInput::none}, {0, 0}).id;
    start();
    model().workflows.set({workflow});
    scheduler_.advance(AppDelegate::kWorkflowHotkeyDelay);
    return nodeID;
  }
};

TEST_F(SettingsFollowTest, TheLoginItemChangesOnlyWhenTheSwitchIsTurned) {
  start();
  changeSettings([](AppSettings& settings) { settings.launchAtLogin = true; });
  EXPECT_TRUE(loginItems_.enabled);
  EXPECT_EQ(loginItems_.changes, 1);
  changeSettings([](AppSettings& settings) { settings.search.maxResults += 1; });
  EXPECT_EQ(loginItems_.changes, 1) << "another setting leaves it alone";

  // The next launch finds the switch on but the entry gone (removed by hand): it stays gone.
  loginItems_.enabled = false;
  restart();
  EXPECT_TRUE(model().settings->launchAtLogin);
  EXPECT_FALSE(loginItems_.enabled);
  EXPECT_EQ(loginItems_.changes, 1);

  changeSettings([](AppSettings& settings) { settings.launchAtLogin = false; });
  changeSettings([](AppSettings& settings) { settings.launchAtLogin = true; });
  EXPECT_TRUE(loginItems_.enabled);
  EXPECT_EQ(loginItems_.changes, 2) << "off changes nothing when the entry is already gone";
}

TEST_F(SettingsFollowTest, WorkflowChangesReRegisterTheirShortcutsOnceAfterAQuietSpell) {
  startWithHotkeyWorkflow();
  ASSERT_EQ(delegate_->workflows()->hotkeyIDs().size(), 1u);
  const std::uint32_t before = delegate_->workflows()->hotkeyIDs()[0];

  for (int change = 0; change < 3; ++change) {
    if (change > 0) scheduler_.advance(100ms);
    model().updateWorkflow("w", [](Workflow& w) { w.name += "!"; });
  }
  scheduler_.advance(AppDelegate::kWorkflowHotkeyDelay - 1ms);
  EXPECT_EQ(delegate_->workflows()->hotkeyIDs()[0], before) << "just before 300 ms after the last change";
  scheduler_.advance(1ms);
  // Every registration takes a new id: one more id means exactly one registration.
  EXPECT_EQ(delegate_->workflows()->hotkeyIDs(), std::vector<std::uint32_t>{before + 1});
}

// The launcher's shortcut belongs to the launcher: a workflow's hotkey that is the same press
// gives way when the launcher takes it, and gets it once the launcher lets go, with no word of
// a refusal either way (the workflow's problems name the clash meanwhile).
TEST_F(SettingsFollowTest, AWorkflowsHotkeyGivesWayToTheLaunchersShortcutAndTakesItBackAfter) {
  const std::string holder = "workflow/w/" + startWithHotkeyWorkflow();
  const auto holderOf = [&](const KeyCombo& combo) {
    for (const auto& [id, held] : grabber_.grabs())
      if (held == combo) return grabber_.purposes().at(id).name;
    return std::string();
  };
  ASSERT_EQ(holderOf(controlOptionJ), holder);

  changeSettings([](AppSettings& settings) { settings.hotkey = controlOptionJ; });
  EXPECT_EQ(holderOf(controlOptionJ), "launcher");
  EXPECT_EQ(model().refusedHotkey.get(), std::nullopt);
  EXPECT_TRUE(delegate_->workflows()->hotkeyIDs().empty());

  changeSettings([](AppSettings& settings) { settings.hotkey = KeyCombo::defaultHotkey; });
  EXPECT_EQ(holderOf(controlOptionJ), holder);
  EXPECT_EQ(holderOf(KeyCombo::defaultHotkey), "launcher");
  EXPECT_TRUE(model().refusedWorkflowHotkeys.get().empty());
}

TEST_F(SettingsFollowTest, TheTrustIsNotAskedOnAClock) {
  start();
  // The first-run window asks every second while it is open; the idle delegate asks nothing.
  if (delegate_->windows().onboardingWindow()) delegate_->windows().onboardingWindow()->close();
  trust_.trusted = false;
  scheduler_.advance(std::chrono::hours(1));
  EXPECT_TRUE(model().accessibilityTrusted.get());
}

TEST_F(SettingsFollowTest, TheIndexerFollowsTheApplicationFolders) {
  start();
  const auto folder = (home_ / "apps").string();
  changeSettings([&](AppSettings& settings) { settings.search.applicationFolders = {folder}; });
  EXPECT_EQ(delegate_->indexer().folders(), std::vector<std::string>{folder});
}

}  // namespace
}  // namespace vesk
