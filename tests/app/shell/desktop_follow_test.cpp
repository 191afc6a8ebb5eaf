// What the application does when the desktop changes under it: a tray that is missing at
// start or goes away is said once each time, with the ways to the panel and Settings, and the
// icon goes into a tray that appears; what the desktop's GlobalShortcuts portal did with the
// shortcut is what the first-run window and General say; whether the desktop says which
// application is active is followed as it changes.
#include <QApplication>
#include <QSystemTrayIcon>
#include <QTest>

#include "app/settings_window.hpp"
#include "app/shell/delegate_fixture.hpp"
#include "onboarding/onboarding_view.hpp"
#include "onboarding/section_header.hpp"
#include "onboarding/step_card.hpp"
#include "settings/panes/general/general_pane.hpp"
#include "settings/window/preferences_view.hpp"
#include "ui/buttons.hpp"
#include "ui/code_text.hpp"
#include "ui/copy_box.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/shortcut_offer_view.hpp"
#include "ui/token_label.hpp"

namespace vesk {
namespace {

using testing::DelegateTest;
using namespace std::chrono_literals;

constexpr const char* kNoTrayTitle = "Vesk Launcher runs without a tray icon";

class DesktopFollowTest : public DelegateTest {
 protected:
  std::vector<std::string> noticeBodies() const {
    std::vector<std::string> bodies;
    for (const auto& [title, body] : notifications_.posted())
      if (title == kNoTrayTitle) bodies.push_back(body);
    return bodies;
  }
  QString onboardingNotice() const { return delegate_->windows().onboardingWindow()->notice(); }
  // OnboardingView declares no meta-object of its own, so findChild would take any widget for it.
  OnboardingView& onboardingView() const {
    for (QWidget* child : delegate_->windows().onboardingWindow()->findChildren<QWidget*>()) {
      if (auto* view = dynamic_cast<OnboardingView*>(child)) return *view;
    }
    throw std::logic_error("no first-run window");
  }
  GeneralPane& generalPane() {
    delegate_->showPreferences();
    auto* view = dynamic_cast<PreferencesView*>(delegate_->windows().preferencesWindow()->centralWidget());
    view->setSection(PreferencesSection::general);
    return dynamic_cast<GeneralPane&>(*view->pane());
  }
};

TEST_F(DesktopFollowTest, AMissingTrayIsSaidOnceEachTimeItGoesAndTheIconReturnsWithIt) {
  trayHost_.set(false);
  start();
  EXPECT_TRUE(noticeBodies().empty()) << "a tray may still be starting";
  waitOutTrayGrace();
  ASSERT_EQ(noticeBodies().size(), 1u);
  const std::string body = noticeBodies()[0];
  for (const char* part : {"Ctrl+Space", "\xE2\x80\x9CVesk Launcher Settings\xE2\x80\x9D", "VeskLauncher --settings"})
    EXPECT_NE(body.find(part), std::string::npos) << body << " names no " << part;
  EXPECT_EQ(onboardingNotice().toStdString(), body) << "the first-run window says it too";

  EXPECT_TRUE(notifications_.withdrawn().empty());
  trayHost_.set(true);
  settle();
  EXPECT_EQ(noticeBodies().size(), 1u);
  using Notice = std::pair<std::string, std::string>;
  EXPECT_EQ(notifications_.withdrawn(), std::vector<Notice>{Notice(kNoTrayTitle, body)})
      << "the notice, no longer true, stays on screen";
  EXPECT_TRUE(onboardingNotice().isEmpty());
  ASSERT_NE(delegate_->statusItem().icon(), nullptr);
  EXPECT_TRUE(delegate_->statusItem().icon()->isVisible());

  trayHost_.set(false);
  settle();
  waitOutTrayGrace();
  EXPECT_EQ(noticeBodies().size(), 2u) << "a tray that goes away is said again";
  EXPECT_FALSE(onboardingNotice().isEmpty());
}

// A bar that restarts, or starts just after the launcher, is back within the grace: nothing
// is said, however often; a tray missing for the whole grace is said once it has passed.
TEST_F(DesktopFollowTest, ATrayBackWithinTheGraceIsNotSaid) {
  trayHost_.set(false);
  start();
  scheduler_.advance(TrayFollower::kNoTrayGrace - 1s);
  trayHost_.set(true);
  settle();
  for (int restart = 0; restart < 2; ++restart) {
    trayHost_.set(false);
    settle();
    scheduler_.advance(TrayFollower::kNoTrayGrace - 1s);
    trayHost_.set(true);
    settle();
  }
  scheduler_.advance(10 * TrayFollower::kNoTrayGrace);
  EXPECT_TRUE(noticeBodies().empty());
  EXPECT_TRUE(onboardingNotice().isEmpty());

  trayHost_.set(false);
  settle();
  scheduler_.advance(TrayFollower::kNoTrayGrace - 1s);
  EXPECT_TRUE(noticeBodies().empty());
  scheduler_.advance(1s);
  EXPECT_EQ(noticeBodies().size(), 1u);
}

// Where VeskLauncher on PATH is not this program, the words name it by its whole path.
TEST_F(DesktopFollowTest, TheWordsNameTheLauncherAsAShellRunsIt) {
  launcherCommand_ = "'/home/ann/vesk build/bin/VeskLauncher'";
  trayHost_.set(false);
  start();
  waitOutTrayGrace();
  ASSERT_EQ(noticeBodies().size(), 1u);
  EXPECT_NE(noticeBodies()[0].find("or run '/home/ann/vesk build/bin/VeskLauncher' --settings."), std::string::npos)
      << noticeBodies()[0];
}

TEST_F(DesktopFollowTest, TheFirstRunWindowsWordOnTheMissingTrayFollowsTheDesktopsBinding) {
  sessionFacts_ = SessionFacts{.wayland = true, .currentDesktop = "KDE", .activeApplicationKnown = false};
  trayHost_.set(false);
  start();
  portalAnswer_(true);
  settle();
  waitOutTrayGrace();
  EXPECT_TRUE(onboardingNotice().contains("only once it is in the desktop\u2019s keyboard shortcuts"))
      << onboardingNotice().toStdString();
  grabber_.settle(*delegate_->launcherHotkey().id(), DesktopBinding{DesktopBinding::Outcome::bound, "Ctrl+Space", {}});
  settle();
  EXPECT_TRUE(onboardingNotice().contains("Press Ctrl+Space to open Vesk Launcher"))
      << onboardingNotice().toStdString();
  EXPECT_EQ(noticeBodies().size(), 1u) << "said once; the window's words follow";
}

// GNOME up to 47 without a tray: the first-run window's button puts the shortcut in GNOME's
// keyboard shortcuts, and the word above the steps and the count of steps done say so at once.
TEST_F(DesktopFollowTest, GnomesButtonInTheFirstRunWindowUpdatesItsWordAndCountAtOnce) {
  sessionFacts_ = SessionFacts{.wayland = true, .currentDesktop = "GNOME", .activeApplicationKnown = false};
  trayHost_.set(false);
  start();
  waitOutTrayGrace();
  ASSERT_EQ(model().session.get().shortcut, SessionAbilities::Shortcut::gnomeSettings);
  OnboardingView& onboarding = onboardingView();
  EXPECT_TRUE(onboardingNotice().contains("only once it is in the desktop\u2019s keyboard shortcuts"))
      << onboardingNotice().toStdString();
  EXPECT_EQ(onboarding.stepsHeader()->caption(), "0 of 3 done") << "nothing is done before the user does it";

  QTest::mouseClick(onboarding.shortcutOffer()->gnomeButton(), Qt::LeftButton);
  ASSERT_TRUE(keybindings_.ours().has_value());
  EXPECT_TRUE(onboardingNotice().contains("Press Ctrl+Space to open Vesk Launcher"))
      << onboardingNotice().toStdString();
  EXPECT_TRUE(onboarding.stepCards()[0]->detailLabel()->text().startsWith("It is in GNOME\u2019s keyboard shortcuts"));
  EXPECT_EQ(onboarding.stepsHeader()->caption(), "1 of 3 done");
  EXPECT_EQ(noticeBodies().size(), 1u) << "said once; the window's words follow";
}

// GNOME's list may refuse the write: nothing is counted done and the word stays.
TEST_F(DesktopFollowTest, AFailedWriteToGnomesShortcutsCountsNothingDone) {
  sessionFacts_ = SessionFacts{.wayland = true, .currentDesktop = "GNOME", .activeApplicationKnown = false};
  keybindings_.refusal = KeybindingError{"GNOME's keyboard shortcuts cannot be changed: the system has locked them."};
  trayHost_.set(false);
  start();
  waitOutTrayGrace();
  OnboardingView& onboarding = onboardingView();
  QTest::mouseClick(onboarding.shortcutOffer()->gnomeButton(), Qt::LeftButton);
  EXPECT_FALSE(keybindings_.ours().has_value());
  EXPECT_EQ(onboarding.stepsHeader()->caption(), "0 of 3 done");
  EXPECT_TRUE(onboardingNotice().contains("only once it is in the desktop\u2019s keyboard shortcuts"));
}

TEST_F(DesktopFollowTest, AHeldShortcutIsNamedAsHeldWithTheWayToChooseAnother) {
  grabber_.heldElsewhere = {KeyCombo::defaultHotkey};
  trayHost_.set(false);
  start();
  waitOutTrayGrace();
  ASSERT_EQ(noticeBodies().size(), 1u);
  EXPECT_NE(noticeBodies()[0].find("is taken by another program"), std::string::npos) << noticeBodies()[0];
  EXPECT_NE(noticeBodies()[0].find("VeskLauncher --settings"), std::string::npos);
}

// A KDE session whose windows run through Xwayland: the portal's answers decide the texts.
TEST_F(DesktopFollowTest, BothWindowsSayWhatTheDesktopsPortalDidWithTheShortcut) {
  sessionFacts_ = SessionFacts{.wayland = true, .currentDesktop = "KDE", .activeApplicationKnown = false};
  using Outcome = DesktopBinding::Outcome;
  const struct {
    const char* name;
    bool portal;
    std::optional<DesktopBinding> answer;  // the desktop's, for the launcher's shortcut
    std::string detail;                    // the detail begins so
    bool warning;
    std::string line;  // offered with its Copy button; empty for none
  } cases[] = {
      {"no portal", false, std::nullopt, "This desktop lets no application take a key for itself", false,
       "VeskLauncher --toggle"},
      {"not answered yet", true, std::nullopt, "Vesk Launcher is asking the desktop to bind Ctrl+Space", false, ""},
      {"bound as asked", true, DesktopBinding{Outcome::bound, "Ctrl+Space", {}},
       "Bound by the desktop: press Ctrl+Space anywhere to open Vesk Launcher.", false, ""},
      {"bound to another trigger", true, DesktopBinding{Outcome::bound, "Meta+Space", {}},
       "Bound by the desktop to Meta+Space instead of Ctrl+Space: press it anywhere", false, ""},
      {"refused", true, DesktopBinding{Outcome::refused, {}, "the request was cancelled"},
       "The desktop did not bind Ctrl+Space: the request was cancelled. Record the shortcut again", true,
       "VeskLauncher --toggle"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    delegate_.reset();
    start();
    ASSERT_TRUE(portalAnswer_) << "a Wayland session asks whether the portal is there";
    EXPECT_EQ(model().session.get().shortcut, SessionAbilities::Shortcut::desktopSettings) << "until it answers";
    portalAnswer_(c.portal);
    if (c.answer) grabber_.settle(*delegate_->launcherHotkey().id(), *c.answer);
    settle();
    EXPECT_EQ(model().session.get().shortcut,
              c.portal ? SessionAbilities::Shortcut::desktopPortal : SessionAbilities::Shortcut::desktopSettings);
    OnboardingView& onboarding = onboardingView();
    GeneralPane& general = generalPane();
    for (auto [label, offer] : {std::pair{onboarding.stepCards()[0]->detailLabel(), onboarding.shortcutOffer()},
                                std::pair{general.shortcutDetail(), general.shortcutOffer()}}) {
      EXPECT_TRUE(label->text().toStdString().starts_with(c.detail)) << label->text().toStdString();
      EXPECT_EQ(label->shownColour() == SettingsTokens::warning(), c.warning);
      EXPECT_EQ(offer->copyBox()->isVisibleTo(offer), !c.line.empty());
      if (!c.line.empty()) {
        EXPECT_EQ(offer->copyBox()->text()->toPlainText().toStdString(), c.line);
      }
    }
    const bool everywhere = c.answer && c.answer->outcome == Outcome::bound;
    EXPECT_EQ(!everywhere, general.shortcutDetail()->text().contains("Until then"));
    delegate_->windows().preferencesWindow()->close();
  }
}

// A portal that answers again for the same shortcut (a renewed session, a second refusal) has
// it said once on standard error; once it was bound meanwhile, a new refusal is said again.
TEST_F(DesktopFollowTest, AShortcutTheDesktopRefusesIsSaidOnceOnStandardError) {
  sessionFacts_ = SessionFacts{.wayland = true, .currentDesktop = "KDE", .activeApplicationKnown = false};
  using Outcome = DesktopBinding::Outcome;
  ::testing::internal::CaptureStderr();
  start();
  portalAnswer_(true);
  const std::uint32_t id = *delegate_->launcherHotkey().id();
  const auto countSaid = [](const std::string& said) {
    std::size_t count = 0;
    for (std::size_t at = said.find("hotkey Ctrl+Space is unavailable"); at != std::string::npos;
         at = said.find("hotkey Ctrl+Space is unavailable", at + 1))
      ++count;
    return count;
  };
  grabber_.settle(id, DesktopBinding{Outcome::refused, {}, "the request ended with an error"});
  grabber_.settle(id, DesktopBinding{Outcome::refused, {}, "it bound no key to it"});
  grabber_.settle(id, DesktopBinding{Outcome::heldElsewhere, {}, {}});
  settle();
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(countSaid(said), 1u) << said;
  EXPECT_NE(said.find("Vesk Launcher: hotkey Ctrl+Space is unavailable: the request ended with an error\n"),
            std::string::npos)
      << said;

  ::testing::internal::CaptureStderr();
  grabber_.settle(id, DesktopBinding{Outcome::bound, "Ctrl+Space", {}});
  grabber_.settle(id, DesktopBinding{Outcome::refused, {}, "it bound no key to it"});
  settle();
  said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(countSaid(said), 1u) << said;
}

// KWin refusing the launcher's script stops the active application being known, which the
// Clipboard and Snippets panes then say; a KWin that runs it again makes it known again.
TEST_F(DesktopFollowTest, WhetherTheActiveApplicationIsKnownFollowsTheDesktop) {
  sessionFacts_ = SessionFacts{.wayland = true, .currentDesktop = "KDE"};
  start();
  EXPECT_TRUE(model().session.get().activeApplicationKnown);
  applications_.tellsEvery = false;
  applications_.setActive(std::nullopt);
  settle();
  EXPECT_FALSE(model().session.get().activeApplicationKnown);
  applications_.tellsEvery = true;
  applications_.setActive(ActiveApplication{.window = 7, .bundleID = "org.kde.kate", .name = "Kate"});
  settle();
  EXPECT_TRUE(model().session.get().activeApplicationKnown);
}

}  // namespace
}  // namespace vesk
