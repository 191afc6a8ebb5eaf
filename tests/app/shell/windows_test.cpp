// The first-run and settings windows: when they open, what they are, and the activation
// policy while they are open.
#include <typeindex>

#include <QMenuBar>
#include <QTest>

#include "app/screenshots.hpp"

#include "onboarding/onboarding_button.hpp"
#include "onboarding/onboarding_view.hpp"

#include "app/shell/delegate_fixture.hpp"
#include "settings/panes/about/about_pane.hpp"
#include "settings/panes/agents/agents_pane.hpp"
#include "settings/panes/appearance/appearance_pane.hpp"
#include "settings/panes/clipboard/clipboard_pane.hpp"
#include "settings/panes/general/general_pane.hpp"
#include "settings/panes/search/search_pane.hpp"
#include "settings/panes/snippets/snippets_pane.hpp"
#include "settings/panes/web_searches/web_search_pane.hpp"
#include "ui/buttons.hpp"
#include "ui/window_fit.hpp"
#include "workflow_editor/pane/workflows_pane.hpp"

namespace vesk {
namespace {

using testing::DelegateTest;

// Runs the application's delegate from start and checks its first-run and settings windows from
// the outside. A test calls start(), takes a window from delegate_->windows(), works it by click,
// key, menu action or close(), then reads back visibility, size, flags or the activation policy.
// That accessor gives null while there is no such window, which several tests use as the sign that
// a window has not been opened or is finished with. What must outlast a launch, namely the
// completed first run and the settings window's frame, is checked by looking again after
// restart().
class WindowsTest : public DelegateTest {
 protected:
  // OnboardingView declares no meta-object of its own, so findChild would take any widget for it.
  OnboardingView* onboardingView() const {
    // Null is an expected answer here, since the first-run window is gone once it has been
    // finished; the result is looked up afresh on each call and not kept.
    if (!delegate_->windows().onboardingWindow()) return nullptr;
    for (QWidget* child : delegate_->windows().onboardingWindow()->findChildren<QWidget*>()) {
      if (auto* view = dynamic_cast<OnboardingView*>(child)) return view;
    }
    return nullptr;
  }
};

TEST_F(WindowsTest, TheFirstLaunchOpensTheFirstRunWindowUntilItIsFinished) {
  start();
  OnboardingWindow* window = delegate_->windows().onboardingWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Welcome to Vesk Launcher");
  EXPECT_EQ(window->width(), 600);
  EXPECT_EQ(window->size(), onboardingView()->size()) << "as large as its content";
  // Equal minimum and maximum sizes leave Qt no range to resize within, so the window's size is
  // fixed.
  EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "not resizable";
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(delegate_->windows().activationPolicy(), ActivationPolicy::regular);

  ASSERT_NE(onboardingView(), nullptr);
  onboardingView()->getStartedButton()->click();
  // The click ends the first run, so `window` from above is not used after this point.
  EXPECT_EQ(delegate_->windows().onboardingWindow(), nullptr);
  EXPECT_TRUE(delegate_->launcher()->isVisible()) << "finishing shows the launcher";
  EXPECT_TRUE(model().settings->hasCompletedOnboarding);
  EXPECT_EQ(delegate_->windows().activationPolicy(), ActivationPolicy::accessory);

  restart();
  EXPECT_EQ(delegate_->windows().onboardingWindow(), nullptr) << "the next launch skips the first run";
}

// Closing does not go through the Get Started button, so the first run still counts as unfinished
// and the restart opens it again. The policy drops to accessory all the same: it follows the open
// windows, not the completion.
TEST_F(WindowsTest, ClosingTheFirstRunWindowLeavesItForTheNextLaunch) {
  start();
  delegate_->windows().onboardingWindow()->close();
  EXPECT_EQ(delegate_->windows().activationPolicy(), ActivationPolicy::accessory);
  restart();
  ASSERT_NE(delegate_->windows().onboardingWindow(), nullptr);
  EXPECT_TRUE(delegate_->windows().onboardingWindow()->isVisible());
}

TEST_F(WindowsTest, CtrlCommaInTheFirstRunWindowOpensSettings) {
  start();
  OnboardingWindow* window = delegate_->windows().onboardingWindow();
  ASSERT_NE(window, nullptr);
  window->activateWindow();
  // Qt matches a window's shortcuts only while that window is active, so the key below could go
  // nowhere without this wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  // Null before the key press shows that the key, not the start, opens the settings window.
  EXPECT_EQ(delegate_->windows().preferencesWindow(), nullptr);
  QTest::keyClick(window, Qt::Key_Comma, Qt::ControlModifier);
  ASSERT_NE(delegate_->windows().preferencesWindow(), nullptr);
  EXPECT_TRUE(delegate_->windows().preferencesWindow()->isVisible());
  EXPECT_TRUE(window->isVisible()) << "the first run stays open beside it";
}

TEST_F(WindowsTest, ThePolicyStaysRegularWhileEitherWindowIsOpen) {
  start();
  // The first-run window is still open from start(), so both windows are up before the first one
  // closes.
  delegate_->showPreferences();
  delegate_->windows().onboardingWindow()->close();
  EXPECT_EQ(delegate_->windows().activationPolicy(), ActivationPolicy::regular) << "the settings window is still open";
  delegate_->windows().preferencesWindow()->close();
  EXPECT_EQ(delegate_->windows().activationPolicy(), ActivationPolicy::accessory);
}

TEST_F(WindowsTest, TheSettingsWindowIsMadeOnceAndKeptWithItsFrame) {
  start();
  delegate_->windows().onboardingWindow()->close();
  delegate_->showPreferences();
  SettingsWindow* window = delegate_->windows().preferencesWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Vesk Launcher Settings");
  // The tests' screen under the pointer is 800 by 800: the window is as narrow as it may be and
  // leaves room for a title bar no window manager reports here.
  EXPECT_EQ(window->size(), QSize(900, 800 - kUnreportedFrameRoom));
  // The minimum width of 900 exceeds the 800 wide screen, which is why the size above has the
  // minimum width and not the screen's.
  EXPECT_EQ(window->minimumSize(), QSize(900, 600));
  EXPECT_FALSE(window->windowFlags().testFlag(Qt::Dialog)) << "a desktop that does not tile manages it as it likes";
  auto* view = dynamic_cast<PreferencesView*>(window->centralWidget());
  ASSERT_NE(view, nullptr);
  // Appearance stands last on purpose: the loop leaves the view on it, and the check after
  // reopening expects that section.
  const std::vector<std::pair<PreferencesSection, std::type_index>> panes{
      {PreferencesSection::general, typeid(GeneralPane)},       {PreferencesSection::search, typeid(SearchPane)},
      {PreferencesSection::webSearches, typeid(WebSearchPane)}, {PreferencesSection::clipboard, typeid(ClipboardPane)},
      {PreferencesSection::agents, typeid(AgentsPane)},         {PreferencesSection::about, typeid(AboutPane)},
      {PreferencesSection::snippets, typeid(SnippetsPane)},     {PreferencesSection::workflows, typeid(WorkflowsPane)},
      {PreferencesSection::appearance, typeid(AppearancePane)},
  };
  for (const auto& [section, type] : panes) {
    view->setSection(section);
    // The assertion must come first, as typeid on a dereferenced null pointer throws. With a real
    // pane it gives the object's own class, so a class derived from the expected one would fail
    // too.
    ASSERT_NE(view->pane(), nullptr) << rawValue(section);
    EXPECT_EQ(std::type_index(typeid(*view->pane())), type) << rawValue(section);
  }

  // Differs from the opening size in both directions and stays above the 900 by 600 minimum, so
  // finding it after the restart can only mean that the frame was restored.
  window->resize(1000, 700);
  window->close();
  delegate_->showPreferences();
  EXPECT_EQ(delegate_->windows().preferencesWindow(), window) << "reopening reuses the window";
  EXPECT_EQ(view->section(), PreferencesSection::appearance) << "and its state";

  window->close();
  restart();
  delegate_->showPreferences();
  EXPECT_EQ(delegate_->windows().preferencesWindow()->size(), QSize(1000, 700)) << "the frame is kept across launches";
}

// i3, sway and Hyprland tile a window at whatever width is left and float dialogs: the settings
// window asks to float, so that its panes keep the width they need.
TEST_F(WindowsTest, UnderATilingWindowManagerTheSettingsWindowIsADialog) {
  const struct {
    const char* name;
    SessionFacts facts;
  } cases[] = {
      {"i3", SessionFacts{.i3Socket = true}},
      {"sway", SessionFacts{.wayland = true, .currentDesktop = "sway", .swaySocket = true}},
      {"Hyprland", SessionFacts{.wayland = true, .hyprlandInstance = true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case's delegate and its windows go before the facts change, so start() builds a
    // new one under the new facts.
    delegate_.reset();
    sessionFacts_ = c.facts;
    start();
    delegate_->showPreferences();
    SettingsWindow* window = delegate_->windows().preferencesWindow();
    // Qt::Dialog includes the Qt::Window bit (3 against 1), and testFlag wants every bit, so an
    // ordinary window does not pass.
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::Dialog));
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_NE(window->minimumSize(), window->maximumSize()) << "still resizable";
    window->close();
  }
}

TEST_F(WindowsTest, TheSettingsWindowHasTheApplicationsMenuBar) {
  start();
  delegate_->showPreferences();
  std::vector<std::string> menus;
  std::vector<std::string> rows;
  for (QAction* menu : delegate_->windows().preferencesWindow()->menuBar()->actions()) {
    menus.push_back(menu->text().toStdString());
    for (QAction* row : menu->menu()->actions()) {
      // A row without a shortcut keeps the joining space, hence "About Vesk Launcher " in the
      // expected list. The rows of all three menus run on without a mark between them: "Quit
      // Ctrl+Q" ends File and "Undo Ctrl+Z" begins Edit.
      rows.push_back(row->isSeparator() ? "-"
                                        : row->text().toStdString() + " " + row->shortcut().toString().toStdString());
    }
  }
  EXPECT_EQ(menus, (std::vector<std::string>{"File", "Edit", "Help"}));
  EXPECT_EQ(rows, (std::vector<std::string>{"Close Window Ctrl+W", "-", "Quit Ctrl+Q", "Undo Ctrl+Z",
                                            "Redo Ctrl+Shift+Z", "-", "Cut Ctrl+X", "Copy Ctrl+C", "Paste Ctrl+V", "-",
                                            "Select All Ctrl+A", "Check for Updates\u2026 ", "About Vesk Launcher "}));
}

TEST_F(WindowsTest, TheSettingsHelpMenuShowsAbout) {
  start();
  delegate_->showPreferences();
  QMainWindow* window = delegate_->windows().preferencesWindow();
  auto* view = dynamic_cast<PreferencesView*>(window->centralWidget());
  ASSERT_NE(view, nullptr);
  // Finds a row by its exact menu and row titles, and gives null when either is missing, so the
  // caller asserts before triggering it.
  const auto row = [&](const QString& menu, const QString& title) -> QAction* {
    for (QAction* each : window->menuBar()->actions()) {
      if (each->text() != menu) continue;
      for (QAction* action : each->menu()->actions()) {
        if (action->text() == title) return action;
      }
    }
    return nullptr;
  };
  // Each menu as it opens, for review.
  for (QAction* each : window->menuBar()->actions()) {
    // popup() returns at once, where exec() would block until the menu closed; the events
    // processed next let the menu be drawn before its screenshot.
    each->menu()->popup(window->mapToGlobal(QPoint(0, 0)));
    QApplication::processEvents();
    testing::saveScreenshot(*each->menu(), "settings-menu-" + each->text().toLower().toStdString() + ".png");
    each->menu()->hide();
  }
  ASSERT_NE(row("Help", "About Vesk Launcher"), nullptr);
  row("Help", "About Vesk Launcher")->trigger();
  EXPECT_EQ(view->section(), PreferencesSection::about);
}

TEST_F(WindowsTest, ShowLauncherOfTheAppearancePaneShowsTheLauncher) {
  start();
  // Closed rather than finished, because finishing the first run shows the launcher and would
  // spoil the check that it is hidden before the click.
  delegate_->windows().onboardingWindow()->close();
  delegate_->showPreferences();
  auto* view = dynamic_cast<PreferencesView*>(delegate_->windows().preferencesWindow()->centralWidget());
  ASSERT_NE(view, nullptr);
  // The section is chosen first because pane() gives the pane of the current section, and the cast
  // below yields null for another one.
  view->setSection(PreferencesSection::appearance);
  auto* pane = dynamic_cast<AppearancePane*>(view->pane());
  ASSERT_NE(pane, nullptr);
  EXPECT_FALSE(delegate_->launcher()->isVisible());
  pane->showLauncherButton()->click();
  EXPECT_TRUE(delegate_->launcher()->isVisible());
}

}  // namespace
}  // namespace vesk
