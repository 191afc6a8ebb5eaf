#pragma once
// What the first-run window and the settings say about this session, in plain words: how the
// launcher's shortcut reaches the application and what the user adds to the desktop for it,
// where snippet keywords expand, and whether exclusions can apply. Worked out from
// SessionAbilities and the desktop's answer for the shortcut alone, so that every window says
// the same. Pure; any thread.
#include <optional>
#include <string>

#include "foundation/key_combo.hpp"
#include "platform/hot_key_grabber.hpp"
#include "platform/session_abilities.hpp"

namespace vesk {

// What the user is offered to make the shortcut reach the application.
struct ShortcutOffer {
  enum class Kind {
    none,         // nothing to add: the application or the desktop's portal has the key
    gnomeButton,  // "Add to GNOME's keyboard shortcuts"
    lineToCopy    // a line for the desktop's configuration, or the command for its settings
  };
  Kind kind = Kind::none;
  std::string line;  // lineToCopy's text
  bool operator==(const ShortcutOffer&) const = default;
};

struct ShortcutReach {
  std::string detail;  // the sentence beside the shortcut
  ShortcutOffer offer;
  bool reachesEverywhere = false;  // the key opens the panel whatever window has focus
  bool warning = false;            // the desktop refused it: the detail is shown as a warning
  bool operator==(const ShortcutReach&) const = default;
};

// The sentence beside the shortcut where the application takes the key from the X server itself:
// the settings and the first-run window say it alike.
inline constexpr const char* kShortcutGrabbedDetail = "Press it anywhere to open Vesk Launcher.";

inline constexpr const char* kAddToGnomeTitle = "Add to GNOME\u2019s keyboard shortcuts";
inline constexpr const char* kAddedToGnomeTitle = "Added to GNOME\u2019s keyboard shortcuts";

// What reaches the application for `hotkey` beyond the session itself: the command a desktop
// runs to show the panel, whether GNOME's keyboard shortcuts hold ours, and what a desktop that
// binds shortcuts itself (its GlobalShortcuts portal) answered for `hotkey`, nothing before it
// answered.
struct DesktopShortcut {
  std::string command = "VeskLauncher --toggle";
  bool gnomeAdded = false;
  std::optional<DesktopBinding> binding;
};

// Not for an X11 session, whose texts are the windows' own.
ShortcutReach shortcutReach(const SessionAbilities& session, const KeyCombo& hotkey, const DesktopShortcut& desktop);

// Where snippet keywords expand and how every snippet is inserted all the same; for a Wayland
// session.
std::string keywordsText(const SessionAbilities& session);

// What the application does, in the About pane's sentence, with what snippets do in this
// session; for every session.
std::string aboutText(const SessionAbilities& session);
// What snippets do in this session, in the Snippets pane's header; for every session.
std::string snippetsSubtitle(const SessionAbilities& session);

// What snippet keywords never expand in, under General's list of applications that keywords
// never expand in: the password managers of the list, and the password prompts and password
// fields this session can tell; for every session.
std::string expansionSkipsText(const SessionAbilities& session);

// Why the listed applications may still get what the list keeps from them, where the session
// does not say which application is active; nothing where it does.
std::optional<std::string> clipboardExclusionsCaveat(const SessionAbilities& session);
std::optional<std::string> snippetExclusionsCaveat(const SessionAbilities& session);

}  // namespace vesk
