#pragma once
// What holds in this session for the parts of the application that reach into other
// programs: how the launcher's shortcut gets to it, where snippet keywords expand, whether
// the active application can be known, whether a tray holds the icon. Worked out in one
// place (sessionAbilities) from what the session says of itself and what the desktop offers,
// so that every window says the same. Values and a pure function; any thread.
#include <optional>
#include <string>
#include <string_view>

#include "platform/secure_fields.hpp"

namespace vesk {

// What the session and the desktop say, as the application learns it at start. The desktop's
// answers on the session bus come later: each is nothing until it has come.
struct SessionFacts {
  bool wayland = false;  // the user's session is a Wayland one (an X11 session otherwise)
  // The application's windows, and so its key grab, run on an X server: an X11 session, or
  // Xwayland in a Wayland session.
  bool windowsOnX11 = true;
  std::string currentDesktop;                 // XDG_CURRENT_DESKTOP, colon-separated names
  bool swaySocket = false;                    // SWAYSOCK is set: sway 1.7 names itself nowhere else
  bool hyprlandInstance = false;              // HYPRLAND_INSTANCE_SIGNATURE is set
  bool i3Socket = false;                      // I3SOCK is set: i3 (and sway) say so to their children
  std::optional<int> gnomeShellMajor;         // GNOME Shell's ShellVersion, major part, once it answered
  std::optional<bool> globalShortcutsPortal;  // the portal offers GlobalShortcuts
  bool activeApplicationKnown = true;         // the session tells which application is active
  std::optional<bool> trayHost;               // a tray can hold the icon
  SecureFieldReach secureFields;              // what the accessibility bus can tell of password fields
  bool operator==(const SessionFacts&) const = default;
};

struct SessionAbilities {
  // How the launcher's shortcut reaches the application.
  enum class Shortcut {
    grabbed,         // an X11 session: the application takes the key from the X server itself
    desktopPortal,   // the desktop binds it through its GlobalShortcuts portal
    gnomeSettings,   // GNOME without such a portal: a custom shortcut in GNOME's settings runs --toggle
    swayConfig,      // a bindsym line in sway's configuration runs --toggle
    hyprlandConfig,  // a bind line in Hyprland's configuration runs --toggle
    desktopSettings  // any other desktop: a shortcut the user adds in its settings runs --toggle
  };
  // Where typed snippet keywords expand.
  enum class Keywords { everywhere, x11Applications, nowhere };

  Shortcut shortcut = Shortcut::grabbed;
  // In a Wayland session whose windows run through Xwayland, the application's own grab
  // still sees the key while an X11 window has focus.
  bool grabInX11Windows = false;
  Keywords keywords = Keywords::everywhere;
  bool activeApplicationKnown = true;
  std::optional<bool> trayHost;
  // Where password fields are told apart, so that keywords never expand in them.
  SecureFieldReach secureFields;
  // A tiling window manager (i3, sway, Hyprland, river) lays the windows out: it tiles a window
  // at whatever width is left beside the others, and floats dialogs at the size they ask for.
  bool tilingWindows = false;

  bool wayland() const { return shortcut != Shortcut::grabbed; }
  // The desktop runs `VeskLauncher --toggle` on the key, once the user has added it there.
  bool togglesFromDesktop() const { return shortcut != Shortcut::grabbed && shortcut != Shortcut::desktopPortal; }
  bool operator==(const SessionAbilities&) const = default;
};

// Whether the colon-separated XDG_CURRENT_DESKTOP value names `desktop` (any case).
bool namesDesktop(std::string_view currentDesktop, std::string_view desktop);

SessionAbilities sessionAbilities(const SessionFacts& facts);

}  // namespace vesk
