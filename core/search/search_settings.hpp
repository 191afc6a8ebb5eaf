#pragma once
// What the launcher searches and how much it shows: the `search` part of the settings file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "search/file_category.hpp"
#include "search/web_search.hpp"

namespace vesk {

struct SearchSettings {
  bool includeApplications = true;
  bool includeSystemSettings = true;
  bool includeSystemCommands = true;
  bool includeFiles = true;
  bool includeCalculator = true;
  std::vector<std::string> applicationFolders = defaultApplicationFolders();  // "~" is the home folder
  std::vector<std::string> fileScopes = {"~"};
  std::vector<std::string> excludedPaths = {"~/.local/share/Trash", "~/.cache"};
  std::vector<FileCategory> fileCategories = {kAllFileCategories.begin(), kAllFileCategories.end()};
  std::int64_t fileResultLimit = 3;  // below 1, the default results start no file search
  std::int64_t maxResults = 9;
  std::vector<WebSearch> webSearches = WebSearch::defaults();
  bool showFallbacks = true;  // kept for the rows that offer web searches as fallbacks
  bool fileNavigation = true;
  bool showHiddenFiles = false;
  bool showPreview = true;

  // Every field at its default; also what a missing `search` key decodes to.
  static const SearchSettings& defaults();
  // The desktop's application folders: the user's own first, then the system's, in the
  // order of the XDG base-directory variables of this process.
  static const std::vector<std::string>& defaultApplicationFolders();
  // The same from given values of XDG_DATA_HOME and XDG_DATA_DIRS (absent or empty: the
  // standard ones); the user's folder is written with "~" unless XDG_DATA_HOME moves it.
  static std::vector<std::string> xdgApplicationFolders(const char* dataHome, const char* dataDirs);

  // Whether `path` (taken as it is) is an excluded folder or lies anywhere below one.
  // Entries may begin with "~"; empty entries exclude nothing.
  bool isExcluded(std::string_view path) const;

  bool operator==(const SearchSettings&) const = default;
};

// Lenient: a missing or null key keeps its default; a value of the wrong type fails the whole
// record. Encoding writes all sixteen keys.
void to_json(nlohmann::json& j, const SearchSettings& settings);
void from_json(const nlohmann::json& j, SearchSettings& settings);

}  // namespace vesk
