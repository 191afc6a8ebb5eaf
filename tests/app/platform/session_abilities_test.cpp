/*
 * Checks how facts about a session decide what the launcher can do in it, and how a shortcut is
 * written for desktops that bind it themselves. The session tests fill a SessionFacts by hand and
 * pass it to sessionAbilities, so no particular desktop has to be running. The key tests turn
 * KeyCombo values into the text that GNOME, sway and Hyprland each expect. The last test takes the
 * major number from a shell's version text, the kind of number the GNOME cases choose by.
 */
#include "platform/session_abilities.hpp"

#include <gtest/gtest.h>

#include "platform/dbus/gnome_shell_version.hpp"
#include "platform/desktop_key_syntax.hpp"

namespace vesk {
namespace {

using Shortcut = SessionAbilities::Shortcut;
using Keywords = SessionAbilities::Keywords;

// The starting point of the Wayland cases. Whatever is not set here keeps the default of
// SessionFacts, so a case spells out just what sets it apart.
SessionFacts wayland(std::string desktop) {
  SessionFacts facts;
  facts.wayland = true;
  facts.currentDesktop = std::move(desktop);
  facts.activeApplicationKnown = false;
  return facts;
}

// The rows fix which fact wins. Without Wayland the key is grabbed, even with a portal on offer.
// On Wayland, sway keeps to its config file despite a portal, Hyprland and KDE prefer the portal
// when there is one, and GNOME also needs a recent enough shell.
TEST(SessionAbilities, HowTheShortcutReachesTheApplicationPerSession) {
  struct Case {
    const char* name;
    SessionFacts facts;
    Shortcut shortcut;
  };
  // Takes the facts by value, so the change lands on a copy and a whole case fits in one
  // expression.
  auto with = [](SessionFacts facts, auto change) {
    change(facts);
    return facts;
  };
  const std::vector<Case> cases = {
      {"an X11 session, whatever the desktop offers",
       with(SessionFacts{.currentDesktop = "GNOME"}, [](SessionFacts& f) { f.globalShortcutsPortal = true; }),
       Shortcut::grabbed},
      {"GNOME 47 with a portal: none of its backends binds keys there",
       with(wayland("ubuntu:GNOME"),
            [](SessionFacts& f) {
              // The version outweighs the portal here: 47 with a portal still goes through GNOME's
              // settings, while 48 with the same portal uses it.
              f.gnomeShellMajor = 47;
              f.globalShortcutsPortal = true;
            }),
       Shortcut::gnomeSettings},
      {"GNOME 48 with the portal",
       with(wayland("GNOME"),
            [](SessionFacts& f) {
              f.gnomeShellMajor = 48;
              f.globalShortcutsPortal = true;
            }),
       Shortcut::desktopPortal},
      {"GNOME 48 whose portal is missing", with(wayland("GNOME"), [](SessionFacts& f) { f.gnomeShellMajor = 48; }),
       Shortcut::gnomeSettings},
      {"a bare mutter: GNOME named, no shell answered", wayland("GNOME"), Shortcut::gnomeSettings},
      {"a shell that answered though the desktop is unnamed",
       with(wayland(""), [](SessionFacts& f) { f.gnomeShellMajor = 43; }), Shortcut::gnomeSettings},
      {"sway 1.7, known by its socket alone", with(wayland(""), [](SessionFacts& f) { f.swaySocket = true; }),
       Shortcut::swayConfig},
      {"sway with a portal that offers the interface",
       with(wayland("sway"), [](SessionFacts& f) { f.globalShortcutsPortal = true; }), Shortcut::swayConfig},
      {"Hyprland without its portal", wayland("Hyprland"), Shortcut::hyprlandConfig},
      {"Hyprland with its portal",
       with(wayland(""),
            [](SessionFacts& f) {
              // The desktop name is empty in this case, so the instance alone has to identify
              // Hyprland.
              f.hyprlandInstance = true;
              f.globalShortcutsPortal = true;
            }),
       Shortcut::desktopPortal},
      {"KDE with the portal", with(wayland("KDE"), [](SessionFacts& f) { f.globalShortcutsPortal = true; }),
       Shortcut::desktopPortal},
      {"KDE before the portal answered", wayland("KDE"), Shortcut::desktopSettings},
      {"weston", wayland("weston"), Shortcut::desktopSettings},
  };
  for (const Case& c : cases) EXPECT_EQ(sessionAbilities(c.facts).shortcut, c.shortcut) << c.name;
}

TEST(SessionAbilities, KeywordsActiveApplicationAndTrayFollowTheSession) {
  // The missing tray host is the one field written out in the expected value below, so a single
  // comparison holds the other abilities to their defaults.
  SessionFacts x11{.activeApplicationKnown = true, .trayHost = false};
  const SessionAbilities onX11 = sessionAbilities(x11);
  EXPECT_EQ(onX11, (SessionAbilities{.trayHost = false}));  // X11 keeps everything as it was
  EXPECT_FALSE(onX11.wayland());

  // windowsOnX11 keeps its default here, which stands for windows shown through XWayland. Keywords
  // and the key grab then still work, but just in X11 applications.
  SessionFacts xwayland = wayland("sway");
  xwayland.trayHost = true;
  const SessionAbilities throughXwayland = sessionAbilities(xwayland);
  EXPECT_EQ(throughXwayland.keywords, Keywords::x11Applications);
  EXPECT_TRUE(throughXwayland.grabInX11Windows);
  EXPECT_FALSE(throughXwayland.activeApplicationKnown);
  EXPECT_EQ(throughXwayland.trayHost, true);
  // sway starts the toggle command from a line in its own config, so the toggle comes from the
  // desktop. In the KDE case below the portal delivers the shortcut, and this is false.
  EXPECT_TRUE(throughXwayland.togglesFromDesktop());

  SessionFacts native = wayland("KDE");
  // This one fact takes away both the keywords and the grab checked below.
  native.windowsOnX11 = false;
  // Overrides the false set by wayland(), to show that the ability follows the fact and not the
  // kind of session.
  native.activeApplicationKnown = true;
  native.globalShortcutsPortal = true;
  const SessionAbilities nativeKDE = sessionAbilities(native);
  EXPECT_EQ(nativeKDE.keywords, Keywords::nowhere);
  EXPECT_FALSE(nativeKDE.grabInX11Windows);
  EXPECT_TRUE(nativeKDE.activeApplicationKnown);
  EXPECT_FALSE(nativeKDE.togglesFromDesktop());
}

// Tiling window managers, X11 or Wayland, by their sockets or their names.
TEST(SessionAbilities, TilingWindowManagersAreKnownInEitherKindOfSession) {
  // A socket or an instance is enough without a desktop name, and a name is enough without a
  // socket. Wayland alone does not count as tiling, as the GNOME row shows.
  const struct {
    const char* name;
    SessionFacts facts;
    bool tiling;
  } cases[] = {
      {"i3, which names itself only by its socket", SessionFacts{.i3Socket = true}, true},
      {"i3 named by the display manager", SessionFacts{.currentDesktop = "i3"}, true},
      {"sway 1.7, by its socket", SessionFacts{.wayland = true, .swaySocket = true}, true},
      {"Hyprland, by its instance", SessionFacts{.wayland = true, .hyprlandInstance = true}, true},
      {"river", wayland("river"), true},
      {"GNOME", wayland("ubuntu:GNOME"), false},
      {"KDE on X11", SessionFacts{.currentDesktop = "KDE"}, false},
      {"an X11 session that names nothing", SessionFacts{}, false},
      {"swayfx is not taken for sway by its name", wayland("swayfx"), false},
  };
  for (const auto& c : cases) EXPECT_EQ(sessionAbilities(c.facts).tilingWindows, c.tiling) << c.name;
}

// Each part between colons is compared whole: "ubuntu:GNOME" holds the part "GNOME" and matches,
// while "GNOME-Flashback" merely begins with it and does not.
TEST(SessionAbilities, DesktopNamesAreColonSeparatedAndCaseBlind) {
  EXPECT_TRUE(namesDesktop("ubuntu:GNOME", "GNOME"));
  EXPECT_TRUE(namesDesktop("gnome", "GNOME"));
  EXPECT_FALSE(namesDesktop("GNOME-Flashback:GNOME-Classic", "GNOME"));
  EXPECT_FALSE(namesDesktop("", "sway"));
  EXPECT_FALSE(namesDesktop("swayfx", "sway"));
}

TEST(DesktopKeySyntax, ShortcutsAsEachDesktopWritesThem) {
  using M = KeyCombo::Modifiers;
  struct Case {
    KeyCombo combo;
    const char* gnome;
    const char* sway;
    const char* hyprland;
  };
  const std::string run = "VeskLauncher --toggle";
  // The modifiers change names on the way: command is written as Control, option as Alt and
  // control as Super. So k with command and shift becomes "<Control><Shift>k" for GNOME,
  // "ctrl+shift+k" for sway and "CTRL SHIFT, k" for Hyprland. Hyprland keeps the modifiers in a
  // field of their own, whose comma stays when there are none, as in "bind = , F5". Keys go by
  // their keysym names, so code 43 is "comma" and not the character.
  const std::vector<Case> cases = {
      {KeyCombo::defaultHotkey, "<Control>space", "bindsym ctrl+space exec VeskLauncher --toggle",
       "bind = CTRL, space, exec, VeskLauncher --toggle"},
      {{KeyCode::k, M::command | M::shift},
       "<Control><Shift>k",
       "bindsym ctrl+shift+k exec VeskLauncher --toggle",
       "bind = CTRL SHIFT, k, exec, VeskLauncher --toggle"},
      {{KeyCode::space, M::option | M::control},
       "<Alt><Super>space",
       "bindsym alt+super+space exec VeskLauncher --toggle",
       "bind = ALT SUPER, space, exec, VeskLauncher --toggle"},
      {{96, {}}, "F5", "bindsym F5 exec VeskLauncher --toggle", "bind = , F5, exec, VeskLauncher --toggle"},
      {{43, M::command},
       "<Control>comma",
       "bindsym ctrl+comma exec VeskLauncher --toggle",
       "bind = CTRL, comma, exec, VeskLauncher --toggle"},
      {{116, M::control},
       "<Super>Page_Up",
       "bindsym super+Page_Up exec VeskLauncher --toggle",
       "bind = SUPER, Page_Up, exec, VeskLauncher --toggle"},
      {{19, M::command},
       "<Control>2",
       "bindsym ctrl+2 exec VeskLauncher --toggle",
       "bind = CTRL, 2, exec, VeskLauncher --toggle"},
  };
  for (const Case& c : cases) {
    const std::string shown = c.combo.displayString();
    EXPECT_EQ(gnomeAccelerator(c.combo), c.gnome) << shown;
    EXPECT_EQ(swayBindingLine(c.combo, run), c.sway) << shown;
    EXPECT_EQ(hyprlandBindingLine(c.combo, run), c.hyprland) << shown;
  }
  // A code that names no key is written nowhere, rather than as something else.
  EXPECT_EQ(gnomeAccelerator({200, M::command}), std::nullopt);
  EXPECT_EQ(swayBindingLine({200, M::command}, run), std::nullopt);
}

TEST(DesktopKeySyntax, EveryKeyTheRecorderStoresHasAKeysymName) {
  // Walks the whole table of key names, so a key added there without a keysym name fails here and
  // is named in the message.
  for (const auto& [code, name] : KeyCode::names()) EXPECT_TRUE(keysymName(code).has_value()) << name;
}

// The number before the first dot is what counts, so "48.alpha" is already 48 and "3.38.4" is 3.
// Text that does not start with a number gives no value rather than 0, which would pass for a very
// old shell.
TEST(GnomeShellVersion, TheMajorPartOfTheVersion) {
  EXPECT_EQ(majorVersion("47.2"), 47);
  EXPECT_EQ(majorVersion("3.38.4"), 3);
  EXPECT_EQ(majorVersion("48.alpha"), 48);
  EXPECT_EQ(majorVersion(""), std::nullopt);
  EXPECT_EQ(majorVersion("unknown"), std::nullopt);
}

}  // namespace
}  // namespace vesk
