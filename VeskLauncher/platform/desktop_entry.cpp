/*
 * Adds or strips the ".desktop" suffix to turn a bundle id into a file name and back, and
 * recognises settings panes by category.
 */
#include "platform/desktop_entry.hpp"

#include <algorithm>
#include <string_view>

namespace vesk {

bool DesktopEntry::isSettingsPane() const {
  return std::find(categories.begin(), categories.end(), "Settings") != categories.end();
}

namespace {
constexpr std::string_view kDesktopSuffix = ".desktop";
}

std::string desktopFileName(const std::string& bundleID) {
  // Applying this twice adds the suffix only once.
  return bundleID.ends_with(kDesktopSuffix) ? bundleID : bundleID + std::string(kDesktopSuffix);
}

std::string bundleIDOf(std::string desktopFileID) {
  if (desktopFileID.ends_with(kDesktopSuffix)) desktopFileID.resize(desktopFileID.size() - kDesktopSuffix.size());
  return desktopFileID;
}

}  // namespace vesk
