#include "settings/window/launch_at_login.hpp"

namespace vesk {

bool setLaunchAtLogin(LoginItems& items, bool enabled, std::ostream& log) {
  if (items.isEnabled() != enabled) {
    if (auto failure = enabled ? items.enable() : items.disable()) {
      log << "Vesk Launcher: login item change failed: " << failure->message << '\n';
    }
  }
  return items.isEnabled();
}

}  // namespace vesk
