#include "platform/desktop_entry.hpp"

#include <algorithm>

namespace vesk {

bool DesktopEntry::isSettingsPane() const {
  return std::find(categories.begin(), categories.end(), "Settings") != categories.end();
}

}  // namespace vesk
