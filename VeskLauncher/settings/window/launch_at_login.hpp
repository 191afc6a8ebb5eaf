#pragma once
// Turns starting at login on or off: changes the login item only when its state differs,
// hands one line "Vesk Launcher: login item change failed: " + reason to `log` (standard
// error unless another is given) when the change fails, and returns whether the item is enabled afterwards. Called by
// the settings observer when AppSettings::launchAtLogin changes. Main thread only.
#include <functional>
#include <string_view>

#include "foundation/standard_error.hpp"
#include "platform/login_items.hpp"

namespace vesk {

bool setLaunchAtLogin(LoginItems& items, bool enabled,
                      const std::function<void(std::string_view)>& log = printErrorLine);

}  // namespace vesk
