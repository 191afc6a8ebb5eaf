// How a window is matched to its application, terminals told apart, and password managers
// caught by the default exclusion lists.
#include <gtest/gtest.h>

#include "content/clipboard_settings.hpp"
#include "platform/desktop_entry_match.hpp"
#include "platform/excluded_applications.hpp"
#include "platform/terminal_windows.hpp"

namespace vesk {
namespace {

// The values are the entry's id, its StartupWMClass, its shown name and whether the entry says it
// is a terminal. Foot leaves the last one out, so its window can be known as a terminal only by
// its class.
const std::vector<InstalledApplication> installed = {
    {"org.gnome.TextEditor", "", "Text Editor"},
    {"org.keepassxc.KeePassXC", "", "KeePassXC"},
    {"firefox-esr", "Firefox-esr", "Firefox ESR"},
    {"code", "Code", "Visual Studio Code"},
    {"org.kde.konsole", "", "Konsole", true},
    {"weston-terminal", "org.freedesktop.weston.wayland-terminal", "Weston Terminal"},
    {"foot", "", "Foot"},
    {"com.example.Shell", "shellwin", "Example Shell", true},
};

// The expected order of evidence is the ids the window itself names, then an entry's
// StartupWMClass, then the entry ids compared with the window's class names.
TEST(IdentifyApplication, WindowPropertiesThenStartupClassThenId) {
  // A terminal by its entry or the class list; ordinary only where an entry was found and
  // neither says terminal; unknown where neither tells.
  constexpr auto ordinary = PasteTarget::ordinary, terminal = PasteTarget::terminal, unknown = PasteTarget::unknown;
  // A window is given as its GTK application id, its KDE desktop file, and the two class names.
  // The expected result is the id, the shown name and the paste target.
  struct Case {
    const char* name;
    WindowIdentity window;
    IdentifiedApplication expected;
  };
  // The konsole path loses its folder and its ".desktop" to give the id org.kde.konsole. Where no
  // entry is found, the id the window named is kept, or left empty if it named none, and the class
  // serves as the shown name: "tool", "Tool" gives "Tool". Such a window is unknown rather than
  // ordinary, unless its class is that of a terminal, as with xterm and kitty.
  const std::vector<Case> cases = {
      {"GTK application id",
       {"org.gnome.TextEditor", "", "gnome-text-editor", "Gnome-text-editor"},
       {"org.gnome.TextEditor", "Text Editor", ordinary}},
      {"KDE desktop file, as a path",
       {"", "/usr/share/applications/org.kde.konsole.desktop", "konsole", "konsole"},
       {"org.kde.konsole", "Konsole", terminal}},
      {"named id not installed", {"com.example.Tool", "", "tool", "Tool"}, {"com.example.Tool", "Tool", unknown}},
      // KWin names a native window's app_id as its desktop file and its resource names.
      {"KWin's app_id that an entry claims by StartupWMClass",
       {"", "org.freedesktop.weston.wayland-terminal", "org.freedesktop.weston.wayland-terminal",
        "org.freedesktop.weston.wayland-terminal"},
       {"weston-terminal", "Weston Terminal", ordinary}},
      {"KWin's app_id that is an entry's id, a terminal by its class",
       {"", "foot", "foot", "foot"},
       {"foot", "Foot", terminal}},
      {"StartupWMClass", {"", "", "Navigator", "Firefox-esr"}, {"firefox-esr", "Firefox ESR", ordinary}},
      {"StartupWMClass of another case", {"", "", "code", "code"}, {"code", "Visual Studio Code", ordinary}},
      {"last part of the id", {"", "", "keepassxc", "KeePassXC"}, {"org.keepassxc.KeePassXC", "KeePassXC", ordinary}},
      {"a terminal no class list knows, by its entry",
       {"", "", "shellwin", "Shellwin"},
       {"com.example.Shell", "Example Shell", terminal}},
      {"a terminal without an entry, by its class", {"", "", "xterm", "XTerm"}, {"", "XTerm", terminal}},
      {"a terminal with a GTK id no entry has, by its class",
       {"com.example.NoEntry", "", "kitty", "kitty"},
       {"com.example.NoEntry", "kitty", terminal}},
      {"unknown", {"", "", "mystery", "Mystery"}, {"", "Mystery", unknown}},
      {"nothing at all", {}, {"", "", unknown}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Compares id, name and target together, so a right match with the wrong kind of paste target
    // fails as well.
    EXPECT_EQ(identifyApplication(c.window, installed), c.expected);
  }
}

TEST(TerminalWindows, AnEntryIsATerminalsWhenItsCategoriesNameTerminalEmulator) {
  // The category may stand first, last or alone, and the closing semicolon may be missing.
  for (const char* categories : {"System;TerminalEmulator;", "TerminalEmulator", "GTK;TerminalEmulator"})
    EXPECT_TRUE(isTerminalCategoryList(categories)) << categories;
  // Whole items between semicolons are compared, with case: a search for the substring would
  // wrongly accept "TerminalEmulators" and "XTerminalEmulator".
  for (const char* categories :
       {"", "System;Utility;", "TerminalEmulators;", "XTerminalEmulator;", "terminalemulator;"})
    EXPECT_FALSE(isTerminalCategoryList(categories)) << categories;
}

TEST(TerminalWindows, KnownByEitherClassNameInAnyCase) {
  EXPECT_TRUE(isTerminalWindowClass("xterm", "XTerm"));
  EXPECT_TRUE(isTerminalWindowClass("gnome-terminal-server", "Gnome-terminal"));
  // One name is enough: the empty first name does not spoil the match of the second.
  EXPECT_TRUE(isTerminalWindowClass("", "Alacritty"));
  EXPECT_FALSE(isTerminalWindowClass("gedit", "Gedit"));
  // Two empty names must match nothing, as a window without properties has just these.
  EXPECT_FALSE(isTerminalWindowClass("", ""));
}

TEST(ExcludedApplications, TheDefaultListsOldAndNewCatchLinuxPasswordManagers) {
  // A settings file written before the lists named desktop-file ids keeps the old identifiers;
  // they stand for the same applications.
  const std::vector<std::string> stored = {"com.1password.1password", "com.agilebits.onepassword7",
                                           "com.bitwarden.desktop", "com.apple.keychainaccess", "com.apple.Passwords"};
  // Both lists must give the same answers. The address of the default list can be taken because
  // the function returns a reference.
  for (const auto* list : {&defaultExcludedBundleIDs(), &stored}) {
    // Only com.bitwarden.desktop stands literally in the stored list; the other ids are caught
    // there through the older identifiers. That id ends in ".desktop" by itself, so dropping the
    // suffix from one side of the comparison alone would lose the match.
    for (const char* id : {"org.keepassxc.KeePassXC", "org.keepassxc.KeePassXC.desktop", "bitwarden", "1password",
                           "org.gnome.seahorse.Application", "org.gnome.World.Secrets", "com.bitwarden.desktop",
                           "org.kde.kwalletmanager5"}) {
      EXPECT_TRUE(isExcludedApplication(id, *list)) << id;
    }
    // The empty id is what an unidentified window gets, and it must not count as excluded.
    for (const char* id : {"org.gnome.TextEditor", "firefox-esr", ""})
      EXPECT_FALSE(isExcludedApplication(id, *list)) << id;
  }
}

TEST(ExcludedApplications, AUserListMatchesIdsExactlyWithOrWithoutTheSuffix) {
  // One entry has the suffix and the other has not, and each is asked for in the opposite form, so
  // the suffix must be ignored on both sides.
  std::vector<std::string> mine = {"org.gnome.TextEditor.desktop", "code"};
  EXPECT_TRUE(isExcludedApplication("org.gnome.TextEditor", mine));
  EXPECT_TRUE(isExcludedApplication("code.desktop", mine));
  // Case counts here, unlike in the matching of window classes: "Code" is not "code".
  EXPECT_FALSE(isExcludedApplication("Code", mine));
  EXPECT_FALSE(
      isExcludedApplication("org.keepassxc.KeePassXC", mine));  // the alias only helps where its entry is listed
}

}  // namespace
}  // namespace vesk
