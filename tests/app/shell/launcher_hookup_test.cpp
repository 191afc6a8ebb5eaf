// The delegate's side of the launcher: its shortcut toggles the panel, the menu shows it,
// a reopen request shows it, and "Reset Launcher Position" forgets where the user moved it.
#include <QApplication>

#include "app/shell/delegate_fixture.hpp"
#include "launcher/views/launcher_panel.hpp"
#include "launcher/views/launcher_view.hpp"

namespace vesk {
namespace {

using testing::DelegateTest;

class LauncherHookupTest : public DelegateTest {
 protected:
  LauncherHookupTest() {
    start();
    delegate_->windows().onboardingWindow()->close();
  }
  LauncherPanel& panel() { return delegate_->launcher()->view().panel(); }
  // Moves the panel as the user would drag it; the controller remembers the place.
  void dragPanelTo(QPoint place) {
    panel().move(place);
    settle();
  }
};

TEST_F(LauncherHookupTest, TheShortcutShowsThePanelAndHidesItOnlyWhenItIsInFront) {
  grabber_.press(KeyCombo::defaultHotkey);
  settle();
  ASSERT_TRUE(panel().isVisible());

  // Offscreen the panel never becomes the active window: it counts as left behind another
  // window, so the shortcut brings it forward again instead of hiding it.
  ASSERT_FALSE(panel().isActiveWindow());
  grabber_.press(KeyCombo::defaultHotkey);
  settle();
  EXPECT_TRUE(panel().isVisible());

  panel().activateWindow();
  QApplication::setActiveWindow(&panel());
  ASSERT_TRUE(panel().isActiveWindow());
  grabber_.press(KeyCombo::defaultHotkey);
  settle();
  EXPECT_FALSE(panel().isVisible());
}

TEST_F(LauncherHookupTest, MenuAndReopenShowThePanel) {
  delegate_->statusItem().menu()->actions().at(0)->trigger();
  EXPECT_TRUE(panel().isVisible());
  delegate_->launcher()->hide();
  delegate_->applicationShouldHandleReopen();
  EXPECT_TRUE(panel().isVisible());
}

TEST_F(LauncherHookupTest, ResetPositionForgetsTheMovedPlaceAndMovesAVisiblePanel) {
  delegate_->showLauncher();
  const QPoint home = panel().pos();
  dragPanelTo(home + QPoint(-200, 150));
  ASSERT_TRUE(preferences_.contains(LauncherView::kPositionKey));

  // Hidden: the saved place is forgotten, and the next showing uses the default place.
  delegate_->launcher()->hide();
  delegate_->resetLauncherPosition();
  EXPECT_FALSE(preferences_.contains(LauncherView::kPositionKey));
  delegate_->showLauncher();
  EXPECT_EQ(panel().pos(), home);

  // Visible: the panel goes back at once.
  dragPanelTo(home + QPoint(120, 60));
  ASSERT_NE(panel().pos(), home);
  statusMenuRow(5)->trigger();
  EXPECT_FALSE(preferences_.contains(LauncherView::kPositionKey));
  EXPECT_EQ(panel().pos(), home);
}

}  // namespace
}  // namespace vesk
