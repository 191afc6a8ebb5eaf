/*
 * Puts the given count in front of a fixed sentence.
 */
#include "settings/panes/search/indexed_apps_footnote.hpp"

namespace vesk {

std::string indexedAppsFootnote(int count) {
  return std::to_string(count) + " apps indexed. Folders are watched, so new apps appear automatically.";
}

}  // namespace vesk
