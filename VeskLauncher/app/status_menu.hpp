#pragma once
// The rows of the tray icon's menu: open the launcher, the launcher's shortcut (marked
// unavailable when it could not be registered), settings, updates, the panel position, the
// application index and Quit. Pure: the caller turns the rows into a menu.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/menu_row.hpp"
#include "foundation/key_combo.hpp"

namespace vesk {

struct StatusMenuState {
  KeyCombo shortcut;
  bool shortcutRegistered = true;
  std::optional<std::string> availableVersion;  // an update waiting for the user
};

struct StatusMenuActions {
  std::function<void()> showLauncher;
  std::function<void()> showPreferences;
  std::function<void()> checkForUpdates;
  std::function<bool()> canCheckForUpdates;
  std::function<void()> resetLauncherPosition;
  std::function<void()> rebuildIndex;
  std::function<void()> quit;
};

// "Shortcut: " + the shortcut, + " (unavailable)" when it is not registered.
std::string shortcutRowTitle(const KeyCombo& shortcut, bool registered);
// "Update Available: 2.1…" while a version waits, else "Check for Updates…".
std::string updateRowTitle(const std::optional<std::string>& availableVersion);

std::vector<MenuRow> statusMenuRows(const StatusMenuState& state, const StatusMenuActions& actions);

}  // namespace vesk
