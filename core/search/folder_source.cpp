/*
 * Ties folder navigation to one stored home folder. list() parses the typed text and reads the
 * folder it names, and section() turns the rows into a titled section. Parsed directories carry no
 * trailing slash, so home_ is kept without one too; otherwise the comparison that gives the title
 * "Home" would fail.
 */
#include "search/folder_source.hpp"

#include "foundation/path_text.hpp"
#include "search/file_navigator.hpp"

namespace vesk {
namespace {

// The size test keeps the root: "/home/me//" becomes "/home/me", but "/" stays "/".
std::string withoutTrailingSlashes(std::string_view path) {
  std::string out(path);
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

}  // namespace

FolderSource::FolderSource() { setHome(path::homeDirectory()); }

void FolderSource::setHome(std::string_view home) { home_ = withoutTrailingSlashes(home); }

std::optional<FolderSource::Listing> FolderSource::list(std::string_view typed, bool showHidden) const {
  std::optional<NavigationQuery> folder = FileNavigator::parse(typed, home_);
  if (!folder) return std::nullopt;
  auto rows = FileNavigator::list(*folder, showHidden, home_, FileNavigator::kListLimit);
  return Listing{std::move(*folder), std::move(rows)};
}

ResultSection FolderSource::section(const NavigationQuery& folder, std::vector<RankedResult> rows) const {
  // Done before counting, so the hint and the test for an empty folder cover the entries alone.
  std::erase_if(rows, [&](const RankedResult& row) { return row.item.path == folder.directory; });
  ResultSection section{folder.directory == "/"     ? "File System"
                        : folder.directory == home_ ? "Home"
                                                    : path::lastPathComponent(folder.directory),
                        rows.size() == 1 ? "1 item" : std::to_string(rows.size()) + " items",
                        {}};
  if (rows.empty()) {
    const std::string title =
        folder.filter.empty() ? "Empty folder" : "Nothing matches \u201C" + folder.filter + "\u201D";
    section.results.push_back(RankedResult::info("nav-empty", title, "folder"));
  } else {
    section.results = std::move(rows);
  }
  return section;
}

}  // namespace vesk
