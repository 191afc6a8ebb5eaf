#pragma once
// What the application says when the desktop has no tray for its icon: how to open the panel
// and how to reach Settings without the icon's menu. Pure; any thread.
#include <string>

#include "foundation/key_combo.hpp"

namespace vesk {

struct NoTrayNotice {
  std::string title;
  std::string body;
};

// `shortcutHeld` says whether the launcher's shortcut is registered (another program may
// hold it); `program` is the command that runs the launcher in a shell ("VeskLauncher" where
// that name on PATH is it).
NoTrayNotice noTrayNotice(const KeyCombo& shortcut, bool shortcutHeld, const std::string& program);
// The same in a Wayland session whose desktop runs the shortcut only once the user has added
// it there.
NoTrayNotice noTrayNoticeUntilAdded(const KeyCombo& shortcut, const std::string& program);

}  // namespace vesk
