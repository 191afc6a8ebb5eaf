#pragma once
// The remove button of a row of a collection's excluded applications: removes the identifier
// the row shows, and only while the list still holds it at the row's position (the list may
// have changed since the row was drawn). Plain values; any thread.
#include <cstddef>
#include <string>
#include <vector>

namespace vesk {

// Returns whether anything was removed.
bool removeBundleID(std::vector<std::string>& bundleIDs, std::size_t position, const std::string& bundleID);

}  // namespace vesk
