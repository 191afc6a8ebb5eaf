#pragma once
// One application's desktop entry (a ".desktop" file) as the launcher needs it. Reading is
// plain file work: any thread.
#include <optional>
#include <string>
#include <vector>

namespace vesk {

struct DesktopEntry {
  std::string path;                     // the file as found
  std::string name;                     // Name in the user's language
  std::string untranslatedName;         // Name as written without a language
  std::string genericName;              // GenericName in the user's language; may be empty
  std::string program;                  // the file name of the program Exec starts; may be empty
  std::vector<std::string> keywords;    // Keywords in the user's language
  std::vector<std::string> categories;  // Categories
  bool noDisplay = false;               // NoDisplay: kept out of menus
  bool shownInThisDesktop = true;       // OnlyShowIn / NotShowIn against XDG_CURRENT_DESKTOP

  bool isSettingsPane() const;
  bool operator==(const DesktopEntry&) const = default;
};

// An application's bundle id is its desktop-file id without ".desktop" ("org.gnome.Nautilus"),
// as windows name themselves; this gives the entry's file name for it (either form accepted).
std::string desktopFileName(const std::string& bundleID);
// The bundle id of a desktop-file id ("org.gnome.Nautilus.desktop" -> "org.gnome.Nautilus").
std::string bundleIDOf(std::string desktopFileID);

// Reads an application entry with GLib's key-file reader. Nothing for a file that is not an
// application entry, is Hidden (deleted by the user), or whose program (TryExec, else Exec's)
// is not installed.
std::optional<DesktopEntry> readDesktopEntry(const std::string& path);

}  // namespace vesk
