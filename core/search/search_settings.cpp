#include "search/search_settings.hpp"

#include <algorithm>
#include <cstdlib>

#include "foundation/json_read.hpp"
#include "foundation/path_text.hpp"
#include "foundation/text.hpp"
#include "search/character_prefix.hpp"

namespace vesk {

const SearchSettings& SearchSettings::defaults() {
  static const SearchSettings settings;
  return settings;
}

const std::vector<std::string>& SearchSettings::defaultApplicationFolders() {
  static const std::vector<std::string> folders = xdgApplicationFolders(std::getenv("XDG_DATA_HOME"), std::getenv("XDG_DATA_DIRS"));
  return folders;
}

std::vector<std::string> SearchSettings::xdgApplicationFolders(const char* dataHome, const char* dataDirs) {
  // Relative entries are invalid in both variables and are ignored.
  std::vector<std::string> folders;
  auto add = [&folders](std::string folder) {
    folder = path::appendingPathComponent(folder, "applications");
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(std::move(folder));
  };
  std::string home = dataHome ? dataHome : "";
  add(home.starts_with('/') ? home : "~/.local/share");
  std::string dirs = dataDirs && *dataDirs ? dataDirs : "/usr/local/share/:/usr/share/";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = std::min(dirs.find(':', start), dirs.size());
    std::string dir = dirs.substr(start, end - start);
    if (dir.starts_with('/')) add(dir);
    start = end + 1;
  }
  return folders;
}

bool SearchSettings::isExcluded(std::string_view path) const {
  for (const std::string& entry : excludedPaths) {
    // An empty entry would become "/" below and hide every file; it names no folder.
    if (entry.empty()) continue;
    std::string folder = path::expandingTilde(entry);
    if (text::canonicallyEqual(path, folder)) return true;
    if (!folder.ends_with('/')) folder += '/';
    if (beginsWithCharacters(path, folder)) return true;
  }
  return false;
}

void to_json(nlohmann::json& j, const SearchSettings& settings) {
  j = json{
      {"includeApplications", settings.includeApplications},
      {"includeSystemSettings", settings.includeSystemSettings},
      {"includeSystemCommands", settings.includeSystemCommands},
      {"includeFiles", settings.includeFiles},
      {"includeCalculator", settings.includeCalculator},
      {"applicationFolders", settings.applicationFolders},
      {"fileScopes", settings.fileScopes},
      {"excludedPaths", settings.excludedPaths},
      {"fileCategories", settings.fileCategories},
      {"fileResultLimit", settings.fileResultLimit},
      {"maxResults", settings.maxResults},
      {"webSearches", settings.webSearches},
      {"showFallbacks", settings.showFallbacks},
      {"fileNavigation", settings.fileNavigation},
      {"showHiddenFiles", settings.showHiddenFiles},
      {"showPreview", settings.showPreview},
  };
}

void from_json(const nlohmann::json& j, SearchSettings& settings) {
  requireObject(j, "the search settings");
  SearchSettings read;
  readLenient(j, "includeApplications", read.includeApplications);
  readLenient(j, "includeSystemSettings", read.includeSystemSettings);
  readLenient(j, "includeSystemCommands", read.includeSystemCommands);
  readLenient(j, "includeFiles", read.includeFiles);
  readLenient(j, "includeCalculator", read.includeCalculator);
  readLenientList(j, "applicationFolders", read.applicationFolders);
  readLenientList(j, "fileScopes", read.fileScopes);
  readLenientList(j, "excludedPaths", read.excludedPaths);
  readLenientList(j, "fileCategories", read.fileCategories);
  readLenient(j, "fileResultLimit", read.fileResultLimit);
  readLenient(j, "maxResults", read.maxResults);
  readLenientList(j, "webSearches", read.webSearches);
  readLenient(j, "showFallbacks", read.showFallbacks);
  readLenient(j, "fileNavigation", read.fileNavigation);
  readLenient(j, "showHiddenFiles", read.showHiddenFiles);
  readLenient(j, "showPreview", read.showPreview);
  settings = std::move(read);
}

}  // namespace vesk
