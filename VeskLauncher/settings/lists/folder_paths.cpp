/*
 * Picks are converted to their stored form before the comparison: with home "/home/me",
 * "/home/me/Work" becomes "~/Work" and is skipped if the list already holds that text.
 */
#include "settings/lists/folder_paths.hpp"

#include "foundation/path_text.hpp"
#include "settings/lists/list_edits.hpp"

namespace vesk {

std::vector<std::string> addingFolders(std::vector<std::string> list, const std::vector<std::filesystem::path>& chosen,
                                       std::string_view home) {
  std::vector<std::string> stored;
  stored.reserve(chosen.size());
  for (const auto& folder : chosen) stored.push_back(path::abbreviatingWithTilde(folder.string(), home));
  return appendingAbsent(std::move(list), stored);
}

}  // namespace vesk
