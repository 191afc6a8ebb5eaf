/*
 * Edits a list of identifiers in place and returns whether it changed, so that a caller can skip
 * storing an unchanged list.
 */
#include "settings/panes/snippets/bundle_id_list_edits.hpp"

#include <algorithm>

namespace vesk {

bool removeBundleID(std::vector<std::string>& bundleIDs, std::size_t position, const std::string& bundleID) {
  // The range test comes first, so a stale position never indexes past the end.
  if (position >= bundleIDs.size() || bundleIDs[position] != bundleID) return false;
  bundleIDs.erase(bundleIDs.begin() + static_cast<std::ptrdiff_t>(position));
  return true;
}

bool addBundleID(std::vector<std::string>& bundleIDs, const std::string& bundleID) {
  if (bundleID.empty() || std::find(bundleIDs.begin(), bundleIDs.end(), bundleID) != bundleIDs.end()) return false;
  bundleIDs.push_back(bundleID);
  return true;
}

}  // namespace vesk
