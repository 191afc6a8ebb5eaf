/*
 * Compares first, changes second and reads the state back last, so the result is what the login
 * item reports, not what was asked for.
 */
#include "settings/window/launch_at_login.hpp"

namespace vesk {

bool setLaunchAtLogin(LoginItems& items, bool enabled, const std::function<void(std::string_view)>& log) {
  if (items.isEnabled() != enabled) {
    if (auto failure = enabled ? items.enable() : items.disable()) {
      log("Vesk Launcher: login item change failed: " + failure->message);
    }
  }
  return items.isEnabled();
}

}  // namespace vesk
