#pragma once
// Edits of the list of applications where a collection never expands. A row removes the
// identifier it shows, and only while the list still holds it at the row's position (the list
// may have changed since the row was drawn). Plain values; any thread.
#include <cstddef>
#include <string>
#include <vector>

namespace vesk {

// Returns whether anything was removed.
bool removeBundleID(std::vector<std::string>& bundleIDs, std::size_t position, const std::string& bundleID);

// Appends `bundleID` unless it is already listed (exact comparison). Returns whether it was added.
bool addBundleID(std::vector<std::string>& bundleIDs, const std::string& bundleID);

}  // namespace vesk
