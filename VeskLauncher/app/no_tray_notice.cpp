/*
 * Words the notice for a desktop without a tray from the shortcut's display text and the command
 * that runs the launcher.
 */
#include "app/no_tray_notice.hpp"

namespace vesk {

NoTrayNotice noTrayNotice(const KeyCombo& shortcut, bool shortcutHeld, const std::string& program) {
  const std::string keys = shortcut.displayString();
  // Ends the last sentence of the success text, where "there" means the launcher just opened. A \x
  // escape takes in every hex digit after it, so split the literal if a letter from a to f or a
  // digit should ever follow a quotation mark directly.
  const std::string settings =
      "type \xE2\x80\x9CVesk Launcher Settings\xE2\x80\x9D there, or run " + program + " --settings.";
  if (!shortcutHeld) {
    return {"Vesk Launcher runs without a tray icon", "This desktop has no tray, and " + keys +
                                                          " is taken by another program. Run " + program +
                                                          " --settings to choose another shortcut."};
  }
  return {"Vesk Launcher runs without a tray icon",
          "This desktop has no tray. Press " + keys + " to open Vesk Launcher; for Settings, " + settings};
}

NoTrayNotice noTrayNoticeUntilAdded(const KeyCombo& shortcut, const std::string& program) {
  return {"Vesk Launcher runs without a tray icon",
          "This desktop has no tray, and " + shortcut.displayString() +
              " opens Vesk Launcher only once it is in the desktop\xE2\x80\x99s keyboard shortcuts. Run " + program +
              " --settings to see how to add it."};
}

}  // namespace vesk
