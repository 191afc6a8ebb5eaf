#pragma once
// Turns starting at login on or off: changes the login item only when its state differs,
// writes one line "Vesk Launcher: login item change failed: " + reason to `log` when the
// change fails, and returns whether the item is enabled afterwards. Called by the settings
// observer when AppSettings::launchAtLogin changes. Main thread only.
#include <iostream>

#include "platform/login_items.hpp"

namespace vesk {

bool setLaunchAtLogin(LoginItems& items, bool enabled, std::ostream& log = std::cerr);

}  // namespace vesk
