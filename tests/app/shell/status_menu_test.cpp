// The tray icon and its menu: the rows and what they say about the launcher's shortcut and
// updates, and the icon following "Show in menu bar".
#include <QSystemTrayIcon>

#include <gmock/gmock.h>

#include "app/shell/delegate_fixture.hpp"
#include "support/key_names.hpp"

namespace vesk {
namespace {

using testing::DelegateTest;

using testing::controlOptionJ;

class StatusMenuTest : public DelegateTest {};

TEST_F(StatusMenuTest, ListsItsRowsWithTheLaunchersShortcut) {
  start();
  EXPECT_EQ(statusMenuTitles(), (std::vector<std::string>{
                                    "Open Vesk Launcher",
                                    "Shortcut: " + KeyCombo::defaultHotkey.displayString(),
                                    "-",
                                    "Settings\u2026",
                                    "Check for Updates\u2026",
                                    "Reset Launcher Position",
                                    "Rebuild App Index",
                                    "-",
                                    "Quit Vesk Launcher",
                                }));
  EXPECT_FALSE(statusMenuRow(1)->isEnabled()) << "the shortcut row is information only";
  EXPECT_TRUE(statusMenuRow(4)->isEnabled()) << "a build without updates explains itself when asked";
  EXPECT_EQ(statusMenuRow(3)->shortcut(), QKeySequence("Ctrl+,"));
  EXPECT_EQ(statusMenuRow(8)->shortcut(), QKeySequence("Ctrl+Q"));
  // The menu writes its keys as every other text of the application does.
  EXPECT_EQ(statusMenuRow(3)->shortcut().toString(QKeySequence::NativeText).toStdString(),
            keyText(KeyCode::comma, KeyCombo::Modifiers::command));
  EXPECT_EQ(statusMenuTitles()[1], "Shortcut: Ctrl+Space");
  ASSERT_NE(delegate_->statusItem().icon(), nullptr);
  EXPECT_FALSE(delegate_->statusItem().icon()->icon().isNull());
  EXPECT_EQ(delegate_->statusItem().icon()->contextMenu(), delegate_->statusItem().menu());
}

// The icon is what the user waits for at start: it goes up before the services and the stores
// are made, once, and a hidden one is not put up even for a moment.
TEST_F(StatusMenuTest, TheIconGoesUpBeforeTheServicesAreMadeAndAHiddenOneNeverDoes) {
  std::vector<bool> delegateMadeWhenShown;
  displayRequestsSent_ = [&] { delegateMadeWhenShown.push_back(delegate_ != nullptr); };
  start();
  EXPECT_EQ(delegateMadeWhenShown, std::vector<bool>{false});
  EXPECT_EQ(statusMenuTitles().size(), 9u) << "the menu is filled once the shortcut is registered";

  changeSettings([](AppSettings& settings) { settings.showMenuBarIcon = false; });
  delegateMadeWhenShown.clear();
  restart();
  EXPECT_TRUE(delegateMadeWhenShown.empty());
  EXPECT_EQ(delegate_->statusItem().icon(), nullptr);
}

TEST_F(StatusMenuTest, AShortcutHeldElsewhereIsMarkedUnavailableUntilAFreeOneIsChosen) {
  grabber_.heldElsewhere = {KeyCombo::defaultHotkey};
  ::testing::internal::CaptureStderr();
  start();
  EXPECT_THAT(
      ::testing::internal::GetCapturedStderr(),
      ::testing::HasSubstr("Vesk Launcher: hotkey " + KeyCombo::defaultHotkey.displayString() + " is unavailable\n"));
  EXPECT_EQ(delegate_->launcherHotkey().id(), std::nullopt);
  EXPECT_EQ(statusMenuTitles()[1], "Shortcut: Ctrl+Space (unavailable)");
  EXPECT_EQ(model().refusedHotkey.get(), KeyCombo::defaultHotkey) << "the windows learn it from the model";

  changeSettings([](AppSettings& settings) { settings.hotkey = controlOptionJ; });
  ASSERT_TRUE(delegate_->launcherHotkey().id());
  EXPECT_EQ(model().refusedHotkey.get(), std::nullopt);
  EXPECT_EQ(statusMenuTitles()[1], "Shortcut: " + controlOptionJ.displayString());
  EXPECT_EQ(grabber_.grabs().at(*delegate_->launcherHotkey().id()), controlOptionJ);
  EXPECT_EQ(grabber_.grabs().size(), 1u) << "the old registration is given up";
}

TEST_F(StatusMenuTest, TheDesktopsAnswerForTheShortcutReachesTheModelUntilTheShortcutChanges) {
  start();
  const std::uint32_t first = *delegate_->launcherHotkey().id();
  EXPECT_EQ(grabber_.purposes().at(first), kLauncherHotKeyPurpose);
  const DesktopBinding bound{DesktopBinding::Outcome::bound, "Meta+Space", {}};
  grabber_.settle(first, bound);
  settle();
  EXPECT_EQ(model().desktopHotkey.get(), bound);
  EXPECT_EQ(model().refusedHotkey.get(), std::nullopt);

  grabber_.settle(first, DesktopBinding{DesktopBinding::Outcome::heldElsewhere, {}, {}});
  settle();
  EXPECT_EQ(model().refusedHotkey.get(), KeyCombo::defaultHotkey) << "no desktop binding, and X11 refused it";
  EXPECT_EQ(model().desktopHotkey.get(), std::nullopt);

  changeSettings([](AppSettings& settings) { settings.hotkey = controlOptionJ; });
  EXPECT_EQ(model().refusedHotkey.get(), std::nullopt);
  grabber_.settle(first, bound);
  settle();
  EXPECT_EQ(model().desktopHotkey.get(), std::nullopt) << "the old shortcut's answer does not count";
}

TEST_F(StatusMenuTest, AnUnchangedShortcutIsNotRegisteredAgain) {
  start();
  auto id = delegate_->launcherHotkey().id();
  changeSettings([](AppSettings& settings) { settings.search.maxResults += 1; });
  EXPECT_EQ(delegate_->launcherHotkey().id(), id);
}

TEST_F(StatusMenuTest, TheUpdateRowAnnouncesAWaitingVersion) {
  start();
  delegate_->updates().availableVersion.set("2.1");
  settle();
  EXPECT_EQ(statusMenuTitles()[4], "Update Available: 2.1\u2026");
  delegate_->updates().availableVersion.set(std::nullopt);
  settle();
  EXPECT_EQ(statusMenuTitles()[4], "Check for Updates\u2026");
}

TEST_F(StatusMenuTest, TheIconFollowsTheMenuBarSwitch) {
  start();
  changeSettings([](AppSettings& settings) { settings.showMenuBarIcon = false; });
  EXPECT_EQ(delegate_->statusItem().icon(), nullptr);
  EXPECT_EQ(delegate_->statusItem().menu(), nullptr);

  changeSettings([](AppSettings& settings) { settings.showMenuBarIcon = true; });
  ASSERT_NE(delegate_->statusItem().icon(), nullptr);
  EXPECT_EQ(statusMenuTitles().size(), 9u);
  EXPECT_TRUE(delegate_->statusItem().icon()->isVisible());
}

// The item of our own offers the icon and the menu to the trays on the bus, always; Qt's icon
// serves the X11 tray and is made only once the bus has said no watcher is there (Qt would
// otherwise ask the watcher, wait for it, and keep its icon on the bus for good). It stands
// aside while a tray on the bus holds ours.
TEST_F(StatusMenuTest, QtsIconIsMadeOnlyWithoutAWatcherAndStandsAsideForTheBusItem) {
  busItem_.setWatcherPresent(std::nullopt);  // the bus has not answered yet
  start();
  const StatusItem& item = delegate_->statusItem();
  EXPECT_EQ(busItem_.offeredMenu, item.menu());
  EXPECT_FALSE(busItem_.offeredIcon.isNull());
  EXPECT_EQ(item.icon(), nullptr) << "Qt's icon waits for the bus's answer";

  busItem_.setWatcherPresent(true);  // a bar on the bus, which takes the item
  busItem_.setHeld(true);
  EXPECT_EQ(item.icon(), nullptr) << "no Qt icon while a watcher is there";
  busItem_.setHeld(false);
  EXPECT_EQ(item.icon(), nullptr) << "a watcher that does not hold the item is still one Qt would ask";

  busItem_.setWatcherPresent(false);  // the bar ended: the X11 tray's turn
  ASSERT_NE(item.icon(), nullptr);
  EXPECT_TRUE(item.icon()->isVisible());

  busItem_.setWatcherPresent(true);
  busItem_.setHeld(true);  // a bar came back and holds the item
  EXPECT_FALSE(item.icon()->isVisible()) << "one icon on a desktop with both trays";
  trayHost_.set(false);
  trayHost_.set(true);
  settle();
  EXPECT_FALSE(item.icon()->isVisible()) << "a tray that appears docks the bus item, not a second icon";
  busItem_.setHeld(false);
  EXPECT_TRUE(item.icon()->isVisible()) << "the X11 tray shows the icon again";

  changeSettings([](AppSettings& settings) { settings.showMenuBarIcon = false; });
  EXPECT_EQ(busItem_.offeredMenu, nullptr) << "withdrawn with the icon";
  EXPECT_EQ(item.icon(), nullptr);
  changeSettings([](AppSettings& settings) { settings.showMenuBarIcon = true; });
  EXPECT_EQ(busItem_.offeredMenu, item.menu());
  EXPECT_EQ(item.icon(), nullptr) << "a watcher is on the bus";
}

TEST_F(StatusMenuTest, WithoutTheIconTheShortcutStillRegisters) {
  grabber_.heldElsewhere = {KeyCombo::defaultHotkey};
  ::testing::internal::CaptureStderr();
  start();
  ::testing::internal::GetCapturedStderr();
  changeSettings([](AppSettings& settings) {
    settings.showMenuBarIcon = false;
    settings.hotkey = controlOptionJ;
  });
  EXPECT_EQ(delegate_->statusItem().icon(), nullptr);
  EXPECT_TRUE(delegate_->launcherHotkey().id());
  changeSettings([](AppSettings& settings) { settings.showMenuBarIcon = true; });
  EXPECT_EQ(statusMenuTitles()[1], "Shortcut: " + controlOptionJ.displayString());
}

}  // namespace
}  // namespace vesk
