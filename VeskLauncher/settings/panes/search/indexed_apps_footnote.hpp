#pragma once
// The footnote of "Application folders": how many applications the indexer lists now.
// Pure; any thread.
#include <string>

namespace vesk {

// "12 apps indexed. Folders are watched, so new apps appear automatically."
std::string indexedAppsFootnote(int count);

}  // namespace vesk
