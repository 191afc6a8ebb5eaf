/*
 * Supplies the default search settings, finds the application folders, tests paths against the
 * exclusions and converts the settings to and from JSON. The defaults and the folder list are each
 * built on first use and kept for the life of the process. Reading and writing share one list of
 * keys, so the two directions cannot drift apart.
 */
#include "search/search_settings.hpp"

#include <algorithm>
#include <cstdlib>

#include "foundation/json_fields.hpp"
#include "foundation/path_text.hpp"
#include "foundation/text.hpp"
#include "search/character_prefix.hpp"

namespace vesk {

const SearchSettings& SearchSettings::defaults() {
  static const SearchSettings settings;
  return settings;
}

const std::vector<std::string>& SearchSettings::defaultApplicationFolders() {
  // The environment is read once, at the first call; later changes to the variables are not seen.
  static const std::vector<std::string> folders =
      xdgApplicationFolders(std::getenv("XDG_DATA_HOME"), std::getenv("XDG_DATA_DIRS"));
  return folders;
}

std::vector<std::string> SearchSettings::xdgApplicationFolders(const char* dataHome, const char* dataDirs) {
  // Relative entries are invalid in both variables and are ignored.
  std::vector<std::string> folders;
  auto add = [&folders](std::string folder) {
    folder = path::appendingPathComponent(folder, "applications");
    // The first mention keeps its place, so a folder named in both variables is listed once, at
    // the user's position.
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(std::move(folder));
  };
  std::string home = dataHome ? dataHome : "";
  add(home.starts_with('/') ? home : "~/.local/share");
  std::string dirs = dataDirs && *dataDirs ? dataDirs : "/usr/local/share/:/usr/share/";
  std::size_t start = 0;
  // `start` may equal the size, which reads an empty last entry after a trailing colon; the test
  // for a leading slash drops it. For "/a:b:/c" the entries /a and /c are added and b is skipped.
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
    // The slash keeps the match to whole folder names: "/home/u/.cache" covers "/home/u/.cache/x"
    // but not "/home/u/.cache2".
    if (!folder.ends_with('/')) folder += '/';
    if (beginsWithCharacters(path, folder)) return true;
  }
  return false;
}

namespace {

// Every key of the search settings, in the order of the record: read and written from here.
constexpr auto eachField = [](auto& settings, auto&& visit) {
  // The strings are the stored keys: renaming one means that values saved under the old name are
  // no longer found.
  visit("includeApplications", settings.includeApplications);
  visit("includeSystemSettings", settings.includeSystemSettings);
  visit("includeSystemCommands", settings.includeSystemCommands);
  visit("includeFiles", settings.includeFiles);
  visit("includeCalculator", settings.includeCalculator);
  visit("applicationFolders", settings.applicationFolders);
  visit("fileScopes", settings.fileScopes);
  visit("excludedPaths", settings.excludedPaths);
  visit("fileCategories", settings.fileCategories);
  visit("fileResultLimit", settings.fileResultLimit);
  visit("maxResults", settings.maxResults);
  visit("webSearches", settings.webSearches);
  visit("showFallbacks", settings.showFallbacks);
  visit("fileNavigation", settings.fileNavigation);
  visit("showHiddenFiles", settings.showHiddenFiles);
  visit("showPreview", settings.showPreview);
};

}  // namespace

void to_json(nlohmann::json& j, const SearchSettings& settings) { j = writeFields(settings, eachField); }

void from_json(const nlohmann::json& j, SearchSettings& settings) {
  // The record is read whole before it is assigned, so an exception while reading leaves
  // `settings` as it was.
  settings = readFields<SearchSettings>(j, "the search settings", eachField);
}

}  // namespace vesk
