/*
 * Erases one identifier from a list, testing the position's range before comparing, so that a
 * stale position is refused.
 */
#include "settings/panes/snippets/bundle_id_removal.hpp"

namespace vesk {

bool removeBundleID(std::vector<std::string>& bundleIDs, std::size_t position, const std::string& bundleID) {
  if (position >= bundleIDs.size() || bundleIDs[position] != bundleID) return false;
  bundleIDs.erase(bundleIDs.begin() + static_cast<std::ptrdiff_t>(position));
  return true;
}

}  // namespace vesk
