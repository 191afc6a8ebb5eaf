/*
 * Builds launcher rows from the desktop entries found in a list of folders. One Scanner serves a
 * whole scan: its sets of ids and resolved paths span all the folders, so what an earlier folder
 * claimed shuts out later duplicates. An entry that passes both sets is read, sorted into panels
 * or applications, and made into a row.
 */
#include "services/application_scan.hpp"

#include <algorithm>
#include <filesystem>
#include <set>

#include "foundation/path_text.hpp"
#include "platform/workspace.hpp"

namespace vesk {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kEntryExtension = ".desktop";

// The names in a folder, sorted; none when it cannot be listed.
std::vector<std::string> listing(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // An error part way ends the loop but keeps the names already read. The iterator gives no fixed
  // order, so the sort is what makes the choice between duplicates repeatable.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string fileStem(const std::string& path) {
  std::string name = path::lastPathComponent(path);
  if (name.ends_with(kEntryExtension)) name.resize(name.size() - kEntryExtension.size());
  return name;
}

std::string titleOf(const DesktopEntry& entry) {
  // An entry without a name is titled after its file: "/x/foo.desktop" gives "foo".
  std::string title = entry.name.empty() ? fileStem(entry.path) : entry.name;
  if (title.ends_with(".app")) title.resize(title.size() - 4);
  return title;
}

class Scanner {
 public:
  void folder(const std::string& folder) {
    for (const std::string& name : listing(folder)) {
      if (name.starts_with('.')) continue;
      std::string path = path::appendingPathComponent(folder, name);
      if (name.ends_with(kEntryExtension)) {
        entry(path, name);
        continue;
      }
      std::error_code error;
      if (!fs::is_directory(path, error)) continue;
      for (const std::string& inner : listing(path)) {
        // "konsole.desktop" in the subfolder "kde" gets the id "kde-konsole.desktop", the same as
        // a file of that name directly in the folder. "kde" sorts first, so the one in the
        // subfolder wins.
        if (inner.ends_with(kEntryExtension)) entry(path::appendingPathComponent(path, inner), name + "-" + inner);
      }
    }
  }

  ApplicationScan result;

 private:
  void entry(const std::string& path, const std::string& id) {
    // The id is claimed before the entry is read, so one that turns out unreadable or not shown
    // still shadows later entries of that id.
    if (!ids_.insert(id).second) return;
    std::error_code error;
    fs::path resolved = fs::canonical(path, error);
    // When the path cannot be resolved, the path itself stands in for the duplicate test.
    if (!resolvedPaths_.insert(error ? path : resolved.string()).second) return;
    std::optional<DesktopEntry> read = readDesktopEntry(path);
    if (!read || !read->shownInThisDesktop) return;
    if (read->isSettingsPane()) {
      result.settingsPanes.push_back(settingsPaneItem(*read, id));
    } else if (!read->noDisplay) {
      result.applications.push_back(applicationItem(*read));
    }
  }

  std::set<std::string> ids_;
  std::set<std::string> resolvedPaths_;
};

}  // namespace

ApplicationScan scanApplicationFolders(const std::vector<std::string>& folders) {
  Scanner scanner;
  for (const std::string& folder : folders) scanner.folder(folder);
  return std::move(scanner.result);
}

SearchItem applicationItem(const DesktopEntry& entry) {
  SearchItem item;
  item.id = entry.path;
  item.title = titleOf(entry);
  item.subtitle = path::abbreviatingWithTilde(entry.path);
  item.kind = ItemKind::application;
  item.path = entry.path;
  std::vector<std::string> candidates{entry.untranslatedName, entry.genericName, entry.program};
  candidates.insert(candidates.end(), entry.keywords.begin(), entry.keywords.end());
  candidates.push_back(fileStem(entry.path));
  for (const std::string& word : candidates) {
    // Empty words, the title and repeats are left out while the order is kept. With the title
    // "Files", the candidates "Files", "File Manager", "filer", "filer" leave "File Manager" and
    // "filer".
    if (word.empty() || word == item.title) continue;
    if (std::find(item.keywords.begin(), item.keywords.end(), word) == item.keywords.end())
      item.keywords.push_back(word);
  }
  return item;
}

SearchItem settingsPaneItem(const DesktopEntry& entry, const std::string& desktopFileID) {
  SearchItem item;
  // The prefix keeps a panel's id apart from application rows, whose id is the bare path.
  item.id = "settings:" + desktopFileID;
  item.title = titleOf(entry);
  item.subtitle = "Desktop Settings";
  item.kind = ItemKind::systemSetting;
  item.path = entry.path;
  item.argument = std::string(kSettingsPaneScheme) + desktopFileID;
  item.keywords = {item.title + " settings", item.title + " preferences"};
  return item;
}

}  // namespace vesk
