// Settings in each kind of session: General says how the shortcut reaches the application and
// offers what to add to the desktop, in place of a permission nothing grants; the Snippets
// pane says where keywords expand; the Clipboard and Snippets panes say where exclusions
// cannot apply. An X11 session shows none of it. Screenshots of General per session.
#include <QAbstractButton>
#include <QTest>

#include "app/screenshots.hpp"
#include "app/settings/snippets/snippets_pane_fixture.hpp"
#include "launcher/icons/provider_symbol_icons.hpp"
#include "onboarding/onboarding_steps.hpp"
#include "settings/panes/general/permission_row.hpp"
#include "settings/panes/snippets/expansion_status_item.hpp"
#include "ui/buttons.hpp"
#include "ui/code_text.hpp"
#include "ui/copy_box.hpp"
#include "ui/pane_header.hpp"
#include "ui/settings_form.hpp"
#include "ui/shortcut_offer_view.hpp"
#include "ui/token_label.hpp"

namespace vesk::testing {
namespace {

// Shows the General, Clipboard and Snippets panes under different desktop sessions and compares
// what they say and offer. A session starts as a few SessionFacts, which sessionAbilities() turns
// into the SessionAbilities the panes read from the model; this helper does so for Wayland
// desktops, and a default SessionAbilities stands for X11. The session is published before a pane
// is built, and some tests publish another one while a pane is open. Clicks are followed through
// to the fixture's recorded GNOME keybinding and clipboard text.
SessionAbilities waylandSession(std::string desktop, std::optional<int> gnomeShell, bool activeKnown) {
  SessionFacts facts;
  facts.wayland = true;
  facts.currentDesktop = std::move(desktop);
  facts.gnomeShellMajor = gnomeShell;
  facts.activeApplicationKnown = activeKnown;
  return sessionAbilities(facts);
}

class SessionPanes : public SnippetsPaneTest {
 protected:
  // Publishes the session before building the pane, so the pane's first texts already belong to
  // it. The session stays in the model afterwards, and a later call replaces it.
  std::unique_ptr<GeneralPane> general(const SessionAbilities& session) {
    model().session.set(session);
    return showPane<GeneralPane>(generalServices(realSymbols_, icons_), {760, 1500});
  }
  ProviderSymbolIcons realSymbols_;
};

TEST_F(SessionPanes, GeneralInAnX11SessionKeepsItsPermissionAndOffersNothing) {
  auto pane = general(SessionAbilities{});
  EXPECT_EQ(pane->shortcutDetail()->text(), "Press it anywhere to open Vesk Launcher.");
  EXPECT_FALSE(pane->shortcutOffer()->isVisible());
  EXPECT_TRUE(pane->permissionRow()->isVisible());
  EXPECT_FALSE(pane->sessionGroup()->isVisible());
  saveScreenshot(*pane, "general-session-x11.png");
}

// The line beside the shortcut is a sentence in every session, and an X11 session's reads as
// the first-run window's.
TEST_F(SessionPanes, TheShortcutLineEndsItsSentenceInEverySession) {
  // Facts that are not named keep their defaults, so this is a Wayland session whose portal can
  // bind shortcuts. The three Plasma cases share it and differ only in the desktop's answer.
  SessionFacts plasma{.wayland = true, .currentDesktop = "KDE", .globalShortcutsPortal = true};
  struct Case {
    const char* name;
    SessionAbilities session;
    std::optional<DesktopBinding> binding;
    const char* expected;  // the whole line, where it is known
  };
  // The binding has three states: no value while the desktop has not answered, a default
  // DesktopBinding once it has bound the key, and one marked refused with its reason. A null
  // expected text means that only the closing full stop is checked.
  const Case cases[] = {
      {"X11", SessionAbilities{}, std::nullopt, "Press it anywhere to open Vesk Launcher."},
      {"Plasma, bound", sessionAbilities(plasma), DesktopBinding{},
       "Bound by the desktop: press Ctrl+Space anywhere to open Vesk Launcher."},
      {"Plasma, refused", sessionAbilities(plasma),
       DesktopBinding{DesktopBinding::Outcome::refused, "", "the request was cancelled"}, nullptr},
      {"Plasma, not yet answered", sessionAbilities(plasma), std::nullopt, nullptr},
      {"GNOME 47", waylandSession("GNOME", 47, false), std::nullopt, nullptr},
      {"sway", waylandSession("sway", std::nullopt, true), std::nullopt, nullptr},
      {"weston", waylandSession("weston", std::nullopt, false), std::nullopt, nullptr},
  };
  for (const Case& c : cases) {
    // Set in every case, also to no value, so that the refusal from one case does not carry over
    // into the next.
    model().desktopHotkey.set(c.binding);
    auto pane = general(c.session);
    const QString line = pane->shortcutDetail()->text();
    EXPECT_TRUE(line.endsWith('.')) << c.name << ": " << line.toStdString();
    if (c.expected) {
      EXPECT_EQ(line, c.expected) << c.name;
    }
  }
  // The free function is checked against the same sentence as the X11 case above, which keeps the
  // two windows in step.
  EXPECT_EQ(shortcutDetail(false), "Press it anywhere to open Vesk Launcher.") << "the first-run window";
}

// Under the applications that keywords never expand in, General says what else they skip:
// what this session can tell of password fields, and nothing where keywords expand nowhere.
TEST_F(SessionPanes, GeneralSaysWhichPasswordFieldsKeywordsSkipHere) {
  // Ends without a full stop on purpose of the cases below: two continue the sentence with a
  // comma, one closes it and starts another.
  const std::string prompts =
      "Password managers are excluded by default. Password prompts (pinentry, polkit, keyrings, ssh-askpass) and "
      "screen lockers are always skipped";
  // Varies only what can be known of password fields and leaves the rest of the X11 session at its
  // defaults.
  const auto x11 = [](SecureFieldReach reach) {
    SessionAbilities session;
    session.secureFields = reach;
    return session;
  };
  // The names also become part of the screenshots' file names, hence the hyphens in place of
  // spaces. In the last case the accessibility bus is present, yet the footnote shrinks to its
  // first sentence, because keywords that expand nowhere have nothing to skip.
  const struct {
    const char* name;
    SessionAbilities session;
    std::string footnote;
  } cases[] = {
      {"accessibility-off", x11({.accessibilityBus = true}),
       prompts + ", and so are the password fields of GTK applications. Qt applications and browsers show theirs only "
                 "while the desktop\u2019s accessibility support is on; it is off, so keywords can expand in them."},
      {"accessibility-on", x11({.accessibilityBus = true, .accessibilityOn = true}),
       prompts + ", and so are the password fields of GTK and Qt applications and browsers."},
      {"no-accessibility-bus", x11({}),
       prompts + ". Password fields inside other windows cannot be told apart in this session, which has no "
                 "accessibility bus: keywords can expand there."},
      {"keywords-nowhere",
       SessionAbilities{.shortcut = SessionAbilities::Shortcut::swayConfig,
                        .keywords = SessionAbilities::Keywords::nowhere,
                        .secureFields = {.accessibilityBus = true}},
       "Password managers are excluded by default."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto pane = general(c.session);
    // The exclusions are found by position, as the third group of the pane; a group added before
    // them moves this index.
    SettingsGroup* exclusions = pane->groups()[2];
    EXPECT_EQ(exclusions->footnote()->text().toStdString(), c.footnote);
    EXPECT_FALSE(exclusions->footnote()->text().contains("Secure text fields"));
    saveScreenshot(*pane, std::string("general-skips-") + c.name + ".png");
  }
}

TEST_F(SessionPanes, GeneralUnderGnome47OffersTheButtonAndNoPermission) {
  model().refusedHotkey.set(KeyCombo::defaultHotkey);  // whatever became of the X11 grab
  auto pane = general(waylandSession("GNOME", 47, false));
  EXPECT_TRUE(pane->shortcutDetail()->text().startsWith("GNOME lets no application take a key for itself"));
  ASSERT_TRUE(pane->shortcutOffer()->gnomeButton()->isVisible());
  EXPECT_FALSE(pane->permissionRow()->isVisible());
  ASSERT_TRUE(pane->sessionGroup()->isVisible());
  EXPECT_TRUE(pane->keywordsRow()->detail()->text().startsWith("Keywords expand in X11 applications only"));
  saveScreenshot(*pane, "general-session-gnome47.png");

  QTest::mouseClick(pane->shortcutOffer()->gnomeButton(), Qt::LeftButton);
  // The default hot-key, Ctrl+Space, in the notation GNOME uses for its keybindings.
  EXPECT_EQ(keybindings_.ours()->binding, "<Control>space");
  EXPECT_EQ(pane->shortcutOffer()->gnomeButton()->text(), kAddedToGnomeTitle);
  // The shortcut recorded next is what GNOME runs.
  model().settings.modify([](AppSettings& settings) {
    // No second click on the button follows: once the keybinding exists, a change of the setting
    // alone must rewrite it. The option modifier comes out as Alt.
    settings.hotkey = {KeyCode::space, KeyCombo::Modifiers::option};
  });
  EXPECT_EQ(keybindings_.ours()->binding, "<Alt>space");
}

TEST_F(SessionPanes, GeneralUnderSwayAndHyprlandShowsTheirLines) {
  auto sway = general(waylandSession("sway", std::nullopt, true));
  ASSERT_TRUE(sway->shortcutOffer()->copyBox()->isVisible());
  // The same shortcut is written in each compositor's own syntax: ctrl+space after bindsym here,
  // CTRL and space as separate fields for Hyprland below.
  EXPECT_EQ(sway->shortcutOffer()->copyBox()->text()->toPlainText(), "bindsym ctrl+space exec VeskLauncher --toggle");
  saveScreenshot(*sway, "general-session-sway.png");
  auto hyprland = general(waylandSession("Hyprland", std::nullopt, true));
  EXPECT_EQ(hyprland->shortcutOffer()->copyBox()->text()->toPlainText(),
            "bind = CTRL, space, exec, VeskLauncher --toggle");
  QTest::mouseClick(hyprland->shortcutOffer()->copyBox()->button(), Qt::LeftButton);
  // Comparing the whole list also shows that one click copies exactly once.
  EXPECT_EQ(textClipboard_.written, std::vector<QString>{"bind = CTRL, space, exec, VeskLauncher --toggle"});
}

TEST_F(SessionPanes, GeneralSaysWhenTheDesktopHasNoTray) {
  SessionAbilities weston = waylandSession("weston", std::nullopt, false);
  // The helper takes no fact about a tray, so the ability is changed directly on its result.
  weston.trayHost = false;
  auto pane = general(weston);
  ASSERT_TRUE(pane->menuBarRow()->detail()->isVisible());
  EXPECT_EQ(pane->menuBarRow()->detail()->text(), "This desktop has no tray to show it in.");
  // For this desktop the box holds the bare command, without the configuration line that sway and
  // Hyprland get around it.
  EXPECT_EQ(pane->shortcutOffer()->copyBox()->text()->toPlainText(), "VeskLauncher --toggle");
  saveScreenshot(*pane, "general-session-no-tray.png");

  // The pane stays open while the session changes, so the remark about the tray has to disappear
  // from a row already on screen.
  model().session.set(SessionAbilities{.trayHost = true});
  EXPECT_FALSE(pane->menuBarRow()->detail()->isVisible());
}

TEST_F(SessionPanes, ExclusionsSayWhereTheyCannotApply) {
  struct Case {
    const char* name;
    SessionAbilities session;
    bool caveat;
  };
  // What decides is whether the active application is known, and not Wayland as such: sway names
  // it and gets no caveat, GNOME 47 does not and gets one.
  for (const Case& c : {Case{"X11", SessionAbilities{}, false},
                        Case{"sway, which names the active window", waylandSession("sway", std::nullopt, true), false},
                        Case{"GNOME, which does not", waylandSession("GNOME", 47, false), true}}) {
    model().session.set(c.session);
    auto clipboard = showPane<ClipboardPane>(clipboardServices());
    const QString footnote = clipboard->groups().back()->footnote()->text();
    EXPECT_EQ(footnote.contains("cannot apply in this session"), c.caveat) << c.name;
    // The promise about concealed content must stand in every session, with or without the caveat
    // beside it.
    EXPECT_TRUE(footnote.contains("Passwords and other concealed content are never saved")) << c.name;
    auto snippets = show();
    EXPECT_EQ(snippets->sessionNote()->text().contains("exclusions cannot apply"), c.caveat) << c.name;
  }
}

TEST_F(SessionPanes, TheSnippetsPaneSaysWhereKeywordsExpand) {
  setTap(true);
  auto x11 = show();
  EXPECT_FALSE(x11->sessionNote()->isVisible());
  EXPECT_EQ(x11->statusItem()->status().text, "Expanding in all apps");
  EXPECT_EQ(x11->header()->subtitle()->text(), "Expand text anywhere");

  // A Wayland session without Xwayland has no X11 app for a keyword to expand in.
  SessionFacts waylandAlone{.wayland = true, .windowsOnX11 = false, .currentDesktop = "sway"};
  model().session.set(sessionAbilities(waylandAlone));
  // The temporary pane lives until the end of this statement, which is long enough for the
  // comparison. A fresh one is built because the header is being checked as first shown.
  EXPECT_EQ(show()->header()->subtitle()->text(), "Insert text from the panel");

  // With X11 windows available again, the same desktop moves from inserting by the panel alone to
  // expanding in X11 applications, and the subtitle names both ways.
  model().session.set(waylandSession("sway", std::nullopt, true));
  auto pane = show();
  EXPECT_TRUE(pane->sessionNote()->isVisible());
  EXPECT_TRUE(pane->sessionNote()->text().startsWith("Keywords expand in X11 applications only"));
  EXPECT_TRUE(pane->sessionNote()->text().contains("press Enter"));
  EXPECT_EQ(pane->statusItem()->status().text, "Expanding in X11 apps");
  EXPECT_EQ(pane->header()->subtitle()->text(), "Expand text in X11 apps, insert any from the panel");
  EXPECT_FALSE(pane->statusItem()->toolTip().contains("X11 session"));
  saveScreenshot(*pane, "snippets-session-sway.png");
}

}  // namespace
}  // namespace vesk::testing
