/*
 * Builds the tray menu's rows from a state and a set of callbacks; titles are fixed at that
 * moment, so a new shortcut or a waiting update shows only once the rows are built again.
 */
#include "app/status_menu.hpp"

namespace vesk {

std::string shortcutRowTitle(const KeyCombo& shortcut, bool registered) {
  return "Shortcut: " + shortcut.displayString() + (registered ? "" : " (unavailable)");
}

// Only presence counts: a version that is present but empty still reads as an available update.
std::string updateRowTitle(const std::optional<std::string>& availableVersion) {
  return availableVersion ? "Update Available: " + *availableVersion + "\u2026" : "Check for Updates\u2026";
}

std::vector<MenuRow> statusMenuRows(const StatusMenuState& state, const StatusMenuActions& actions) {
  // The shortcut's row is disabled and has no action, as it only informs.
  return {
      MenuRow{.title = "Open Vesk Launcher", .action = actions.showLauncher},
      MenuRow{.title = shortcutRowTitle(state.shortcut, state.shortcutRegistered), .enabled = false},
      MenuRow::separator(),
      MenuRow{.title = "Settings\u2026",
              .shortcut = QKeySequence(Qt::CTRL | Qt::Key_Comma),
              .action = actions.showPreferences},
      MenuRow{.title = updateRowTitle(state.availableVersion),
              .action = actions.checkForUpdates,
              .validate = actions.canCheckForUpdates},
      MenuRow{.title = "Reset Launcher Position", .action = actions.resetLauncherPosition},
      MenuRow{.title = "Rebuild App Index", .action = actions.rebuildIndex},
      MenuRow::separator(),
      MenuRow{.title = "Quit Vesk Launcher", .shortcut = QKeySequence(Qt::CTRL | Qt::Key_Q), .action = actions.quit},
  };
}

}  // namespace vesk
