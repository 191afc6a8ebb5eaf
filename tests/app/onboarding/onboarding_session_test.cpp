// The first-run window in each kind of session: what it says of the shortcut and of snippets
// in a Wayland session (GNOME's button, sway's line with its Copy button, no word of a
// permission nor of another program), and the window as it looks in each, saved as
// screenshots; with the notice of a desktop without a tray, on a screen too short for it all.
#include <QAbstractButton>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include <string>
#include <utility>
#include <vector>

#include "app/no_tray_notice.hpp"
#include "app/onboarding/onboarding_fixture.hpp"
#include "app/onboarding_window.hpp"
#include "app/screenshots.hpp"
#include "launcher/icons/provider_symbol_icons.hpp"
#include "onboarding/example_button.hpp"
#include "onboarding/interpretation_row.hpp"
#include "onboarding/onboarding_button.hpp"
#include "onboarding/practice_card.hpp"
#include "onboarding/practice_section.hpp"
#include "onboarding/section_header.hpp"
#include "onboarding/step_badge.hpp"
#include "onboarding/step_card.hpp"
#include "ui/buttons.hpp"
#include "ui/code_text.hpp"
#include "ui/copy_box.hpp"
#include "ui/shortcut_offer_view.hpp"
#include "ui/token_label.hpp"

namespace vesk::testing {
namespace {

SessionAbilities waylandSession(std::string desktop, std::optional<int> gnomeShell = std::nullopt) {
  SessionFacts facts;
  facts.wayland = true;
  facts.currentDesktop = std::move(desktop);
  facts.gnomeShellMajor = gnomeShell;
  facts.activeApplicationKnown = false;
  facts.trayHost = true;
  return sessionAbilities(facts);
}

// GNOME with no extension that shows tray icons.
SessionAbilities gnomeWithoutTray() {
  SessionAbilities gnome = waylandSession("GNOME", 47);
  gnome.trayHost = false;
  return gnome;
}

class OnboardingSession : public OnboardingTest {
 protected:
  // The window in a session, drawn with the real symbols, as the application shows it; with
  // `notice` said above the steps before it shows.
  OnboardingView& openIn(const SessionAbilities& session, QScreen& screen = screenNamed("tall"),
                         const std::string& notice = {}) {
    model().session.set(session);
    auto services = OnboardingTest::services();
    shown_ = new OnboardingView(OnboardingServices{services.model, services.clock, services.hotKeys, services.beeper,
                                                   realSymbols_, services.permission, services.catalog,
                                                   services.iconTheme, services.icons, services.desktopShortcut},
                                [] {});
    window_ = std::make_unique<vesk::OnboardingWindow>(
        shown_, [] {}, [] {});
    window_->setNotice(notice);
    placeOn(*window_, screen);
    window_->show();
    QApplication::processEvents();
    return *shown_;
  }
  QString detail(int step) { return view().stepCards()[step]->detailLabel()->text(); }
  QString title(int step) { return view().stepCards()[step]->titleLabel()->text(); }
  OnboardingView& view() { return *shown_; }
  // Every text the window shows, one after another.
  QString allTexts() {
    QString out;
    for (QLabel* label : window_->findChildren<QLabel*>())
      if (label->isVisibleTo(window_.get())) out += label->text() + "\n";
    return out;
  }
  void TearDown() override { window_.reset(); }
  static std::string noTray() { return noTrayNoticeUntilAdded(KeyCombo::defaultHotkey, "VeskLauncher").body; }
  void sayNoTray() {
    window_->setNotice(noTray());
    QApplication::processEvents();
  }
  // The window inside the free part of its screen with "Get Started" whole inside it; the
  // steps scroll, or show whole with no band left under them.
  void expectOnScreenScrolling(const QScreen& screen, bool scrolls) {
    const QRect available = screen.availableGeometry();
    EXPECT_TRUE(available.contains(window_->frameGeometry()))
        << "window " << window_->frameGeometry().y() << "+" << window_->frameGeometry().height() << " on a screen "
        << available.height() << " high";
    QWidget* button = view().getStartedButton();
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(window_->rect().contains(QRect(button->mapTo(window_.get(), QPoint()), button->size())));
    EXPECT_TRUE(available.contains(QRect(button->mapToGlobal(QPoint()), button->size())));
    QScrollArea* scroll = view().scrollArea();
    EXPECT_EQ(scroll->verticalScrollBar()->isVisible(), scrolls);
    if (scrolls) {
      EXPECT_EQ(window_->frameGeometry().height(), available.height()) << "all the height there is";
      // The last example can still be scrolled to.
      QWidget* last = view().practice()->exampleButtons().back();
      scroll->ensureWidgetVisible(last, 0, 0);
      EXPECT_TRUE(scroll->viewport()->rect().contains(QRect(last->mapTo(scroll->viewport(), QPoint()), last->size())));
    } else {
      EXPECT_EQ(scroll->widget()->height(), scroll->viewport()->height()) << "nothing cut off, no band below";
    }
  }

  ProviderSymbolIcons realSymbols_;
  std::unique_ptr<vesk::OnboardingWindow> window_;
  OnboardingView* shown_ = nullptr;  // the window's content
};

TEST_F(OnboardingSession, AnX11SessionOffersNothingToAddAndSaysWhatItAlwaysSaid) {
  permission_.trusted = true;
  model().accessibilityTrusted.set(true);
  OnboardingView& shown = openIn(SessionAbilities{});
  EXPECT_FALSE(shown.shortcutOffer()->isVisible());
  EXPECT_EQ(detail(0), "Press it anywhere to open Vesk Launcher.");
  // Linux has no permission to grant: the step says that snippets work, and nothing of "Granted".
  EXPECT_EQ(title(1), "Snippets");
  EXPECT_TRUE(detail(1).startsWith("Keywords expand as you type, in any app"));
  EXPECT_FALSE(allTexts().contains("Granted"));
  EXPECT_FALSE(allTexts().contains("Accessibility"));
  EXPECT_TRUE(shown.stepCards()[1]->badge()->isDone());
  EXPECT_EQ(shown.welcomeLine()->text(), "Find apps and files fast, expand snippets anywhere, and build workflows.");
  saveScreenshot(*window_, "onboarding-session-x11.png");
}

TEST_F(OnboardingSession, Gnome47OffersItsButtonWhichWritesTheBindingAndSaysSo) {
  // Xwayland grants the X11 permission and the X11 grab takes the key: neither is the truth.
  permission_.trusted = true;
  model().accessibilityTrusted.set(true);
  model().refusedHotkey.set(KeyCombo::defaultHotkey);
  OnboardingView& shown = openIn(waylandSession("GNOME", 47));

  EXPECT_EQ(detail(0).toStdString(),
            "GNOME lets no application take a key for itself: add Ctrl+Space to GNOME\u2019s keyboard shortcuts. "
            "Until then, Ctrl+Space works only while an X11 window has focus.");
  ControlButton* button = shown.shortcutOffer()->gnomeButton();
  ASSERT_TRUE(button->isVisible());
  EXPECT_EQ(button->text(), kAddToGnomeTitle);
  EXPECT_FALSE(shown.shortcutOffer()->copyBox()->isVisible());
  EXPECT_EQ(title(1), "Snippets");
  EXPECT_TRUE(detail(1).startsWith("Keywords expand in X11 applications only"));
  EXPECT_TRUE(detail(1).contains("inserted from the panel"));
  EXPECT_FALSE(allTexts().contains("Granted"));
  EXPECT_FALSE(allTexts().contains("Another program"));
  EXPECT_FALSE(allTexts().contains("expand snippets anywhere"));
  saveScreenshot(*window_, "onboarding-session-gnome47.png");

  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(keybindings_.ours(), (CustomKeybinding{"Vesk Launcher", "VeskLauncher --toggle", "<Control>space"}));
  EXPECT_EQ(button->text(), kAddedToGnomeTitle);
  EXPECT_FALSE(button->isEnabled());
  EXPECT_TRUE(detail(0).startsWith("It is in GNOME\u2019s keyboard shortcuts"));
  saveScreenshot(*window_, "onboarding-session-gnome47-added.png");
}

// The practice snippet says where its keyword expands in this session, on its button and
// beside the field once typed.
TEST_F(OnboardingSession, ThePracticeSnippetSaysWhereKeywordsExpand) {
  using Keywords = SessionAbilities::Keywords;
  const struct {
    const char* name;
    SessionAbilities session;
    const char* button;
    const char* typed;
  } cases[] = {
      {"X11", SessionAbilities{}, "expands in any app", "Typed in any app, this expands in place"},
      {"Xwayland", waylandSession("sway"), "expands in X11 apps", "Typed in an X11 app, this expands in place"},
      {"native Wayland",
       SessionAbilities{.shortcut = SessionAbilities::Shortcut::swayConfig, .keywords = Keywords::nowhere},
       "from the panel", "Insert it from the panel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OnboardingView& shown = openIn(c.session);
    const PracticeExample& date = shown.practice()->exampleButtons().back()->example();
    EXPECT_EQ(date.query, ";date");
    EXPECT_NE(date.detail.find(c.button), std::string::npos) << date.detail;
    shown.practice()->card()->field()->setText(";date");
    EXPECT_TRUE(shown.practice()->card()->interpretationRow()->interpretation().subtitle.starts_with(c.typed))
        << shown.practice()->card()->interpretationRow()->interpretation().subtitle;
  }
}

// A Wayland session grants nothing and reads no keys of native windows: its snippets step is
// done once the user has tried the snippet, not when the window opens.
TEST_F(OnboardingSession, AWaylandSnippetsStepIsDoneOnceTheSnippetIsTried) {
  for (const SessionAbilities& session : {waylandSession("sway"), waylandSession("KDE")}) {
    SCOPED_TRACE(session.shortcut == SessionAbilities::Shortcut::swayConfig ? "sway" : "KDE");
    permission_.trusted = true;  // Xwayland's X server offers what an X11 session does
    model().accessibilityTrusted.set(true);
    OnboardingView& shown = openIn(session);
    EXPECT_FALSE(shown.stepCards()[1]->badge()->isDone());
    EXPECT_EQ(shown.stepsHeader()->caption(), "0 of 3 done");
    EXPECT_TRUE(detail(1).endsWith("Type \u201C;date\u201D below to see one.")) << detail(1).toStdString();

    shown.practice()->card()->field()->setText("12*7");  // another example is not the snippet
    EXPECT_FALSE(shown.stepCards()[1]->badge()->isDone());
    shown.practice()->card()->field()->setText(";d");
    EXPECT_TRUE(shown.stepCards()[1]->badge()->isDone());
    EXPECT_EQ(shown.stepsHeader()->caption(), "1 of 3 done");
    EXPECT_FALSE(detail(1).contains("below to see one"));
    EXPECT_EQ(shown.practice()->card()->field()->text(), ";d") << "the field keeps what was typed";
  }
}

TEST_F(OnboardingSession, AFailedWriteIsSaidUnderTheButton) {
  keybindings_.refusal = KeybindingError{"GNOME's keyboard shortcuts cannot be changed: the system has locked them."};
  OnboardingView& shown = openIn(waylandSession("GNOME", 47));
  QTest::mouseClick(shown.shortcutOffer()->gnomeButton(), Qt::LeftButton);
  ASSERT_TRUE(shown.shortcutOffer()->failureLabel()->isVisible());
  EXPECT_EQ(shown.shortcutOffer()->failureLabel()->text().toStdString(), keybindings_.refusal->message);
  EXPECT_EQ(shown.shortcutOffer()->gnomeButton()->text(), kAddToGnomeTitle);
}

TEST_F(OnboardingSession, SwayShowsTheLineForTheCurrentShortcutWithACopyButton) {
  OnboardingView& shown = openIn(waylandSession("sway"));
  CopyBox* box = shown.shortcutOffer()->copyBox();
  ASSERT_TRUE(box->isVisible());
  EXPECT_FALSE(shown.shortcutOffer()->gnomeButton()->isVisible());
  EXPECT_EQ(box->text()->toPlainText(), "bindsym ctrl+space exec VeskLauncher --toggle");
  EXPECT_TRUE(detail(0).contains("~/.config/sway/config"));
  saveScreenshot(*window_, "onboarding-session-sway.png");
  // The line reads whole: on one line, all of it inside the window.
  CodeText* line = box->text();
  EXPECT_LT(line->height(), 2 * line->fontMetrics().lineSpacing()) << "the line wraps";
  EXPECT_GE(line->width(), line->fontMetrics().horizontalAdvance(line->toPlainText()));
  EXPECT_TRUE(window_->rect().contains(QRect(line->mapTo(window_.get(), QPoint()), line->size())));

  QTest::mouseClick(box->button(), Qt::LeftButton);
  EXPECT_EQ(textClipboard_.written, std::vector<QString>{"bindsym ctrl+space exec VeskLauncher --toggle"});
  EXPECT_EQ(box->button()->text(), "Copied");

  // The line follows the shortcut the user records, and may be copied again.
  model().settings.modify([](AppSettings& settings) {
    settings.hotkey = {KeyCode::k, KeyCombo::Modifiers::command | KeyCombo::Modifiers::shift};
  });
  EXPECT_EQ(box->text()->toPlainText(), "bindsym ctrl+shift+k exec VeskLauncher --toggle");
  EXPECT_EQ(box->button()->text(), "Copy");
}

TEST_F(OnboardingSession, OtherDesktopsShowTheCommandAndATrayLessOneSaysHowToReachIt) {
  SessionAbilities weston = waylandSession("weston");
  weston.trayHost = false;
  openIn(weston);
  EXPECT_EQ(view().shortcutOffer()->copyBox()->text()->toPlainText(), "VeskLauncher --toggle");
  EXPECT_TRUE(detail(0).contains("in its keyboard settings, add a shortcut on Ctrl+Space"));
  sayNoTray();
  saveScreenshot(*window_, "onboarding-session-no-tray.png");
}

// GNOME without a tray extension: the window says how to reach the application under the
// steps, too tall then for a laptop screen. The steps scroll and "Get Started" stays on the
// screen, whether the notice came before the window showed or after.
TEST_F(OnboardingSession, OnAShortScreenTheStepsScrollAndGetStartedStaysOnIt) {
  const SessionAbilities gnome = gnomeWithoutTray();
  enum class Notice { none, beforeShowing, whileShown };
  const struct {
    const char* name;
    const char* screen;
    Notice notice;
    bool scrolls;
  } cases[] = {
      {"800-point screen without the notice", "", Notice::none, false},
      {"tall screen with the notice", "tall", Notice::whileShown, false},
      {"laptop without the notice", "laptop", Notice::none, false},
      {"laptop, the notice while shown", "laptop", Notice::whileShown, true},
      {"laptop, the notice before showing", "laptop", Notice::beforeShowing, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QScreen& screen = screenNamed(c.screen);
    openIn(gnome, screen, c.notice == Notice::beforeShowing ? noTray() : std::string());
    if (c.notice == Notice::whileShown) sayNoTray();
    expectOnScreenScrolling(screen, c.scrolls);
    if (screen.name().isEmpty()) saveScreenshot(*window_, "onboarding-800-screen.png");
  }
}

// The notice of a desktop without a tray comes seconds after the window shows, when the
// pointer may be on its way to a button: on a screen with room for it under the window, no
// control moves.
TEST_F(OnboardingSession, ANoticeThatComesWhileTheWindowShowsMovesNoControl) {
  openIn(gnomeWithoutTray(), screenNamed("tall"));
  const auto places = [&] {
    std::vector<std::pair<QWidget*, QRect>> shown;
    for (QWidget* control : window_->findChildren<QWidget*>()) {
      if ((qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control)) &&
          control->isVisibleTo(window_.get()))
        shown.emplace_back(control, QRect(control->mapToGlobal(QPoint()), control->size()));
    }
    return shown;
  };
  const auto before = places();
  const QRect frameBefore = window_->frameGeometry();
  ASSERT_GT(before.size(), 3u);
  sayNoTray();
  ASSERT_TRUE(view().noticeBanner()->isVisible());
  EXPECT_EQ(window_->frameGeometry().topLeft(), frameBefore.topLeft());
  EXPECT_GT(window_->frameGeometry().height(), frameBefore.height()) << "the notice has room of its own";
  EXPECT_EQ(places(), before);
  const QRect banner(view().noticeBanner()->mapToGlobal(QPoint()), view().noticeBanner()->size());
  for (const auto& [control, place] : before) EXPECT_FALSE(banner.intersects(place)) << "the notice covers a control";
}

TEST_F(OnboardingSession, MovedToAShorterScreenItScrollsAndBackItShowsWhole) {
  QScreen& tall = screenNamed("tall");
  QScreen& laptop = screenNamed("laptop");
  openIn(gnomeWithoutTray(), tall);
  sayNoTray();
  const QSize whole = window_->size();
  saveScreenshot(*window_, "onboarding-no-tray-tall.png");

  window_->move(laptop.availableGeometry().topLeft() + QPoint(100, 0));
  QApplication::processEvents();
  ASSERT_EQ(window_->screen(), &laptop);
  saveScreenshot(*window_, "onboarding-no-tray-laptop.png");
  expectOnScreenScrolling(laptop, true);

  window_->move(tall.availableGeometry().topLeft());
  QApplication::processEvents();
  ASSERT_EQ(window_->screen(), &tall);
  expectOnScreenScrolling(tall, false);
  EXPECT_EQ(window_->size(), whole);
}

}  // namespace
}  // namespace vesk::testing
