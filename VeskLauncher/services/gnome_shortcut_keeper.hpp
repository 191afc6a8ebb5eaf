#pragma once
// The launcher's shortcut in GNOME's keyboard shortcuts: added when the user asks (the first-run
// window's and General's button), then kept in step with the shortcut the user records, so that
// GNOME runs `VeskLauncher --toggle` on the keys the launcher shows. Nothing of the user's other
// bindings is touched. Main thread only; one for the application, made at start.
#include <optional>
#include <string>

#include "base/published.hpp"
#include "platform/custom_keybindings.hpp"
#include "platform/text_clipboard.hpp"
#include "search/app_settings.hpp"

namespace vesk {

class GnomeShortcutKeeper {
 public:
  // `command` is what GNOME runs on the key: the program and --toggle.
  GnomeShortcutKeeper(Published<AppSettings>& settings, CustomKeybindings& desktop, std::string command);

  // Whether GNOME's list holds ours, as last read (refresh) and after every change made here.
  Published<bool> added;
  // The last change that failed, in a sentence; nothing once one succeeds.
  Published<std::optional<std::string>> failure;

  // Reads whether GNOME's list holds ours. Only a session that offers GNOME's shortcuts asks:
  // nothing of GNOME's settings is read before.
  void refresh();
  // Writes the launcher's shortcut into GNOME's keyboard shortcuts.
  void add();
  const std::string& command() const { return command_; }

  // What is written for `hotkey`; nothing for a key GNOME cannot name.
  std::optional<CustomKeybinding> bindingFor(const KeyCombo& hotkey) const;

 private:
  void follow(const KeyCombo& hotkey);
  void settle(std::optional<KeybindingError> error);

  Published<AppSettings>& settings_;
  CustomKeybindings& desktop_;
  std::string command_;
  Subscription hotkeyWatch_;
};

// What the first-run window and Settings › General work through to offer the desktop's
// shortcut: GNOME's button and the Copy button of a line to add.
struct DesktopShortcutServices {
  GnomeShortcutKeeper& gnome;
  TextClipboard& clipboard;
};

}  // namespace vesk
