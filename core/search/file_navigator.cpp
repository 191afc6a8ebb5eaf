/*
 * Turns a typed path into a folder and a filter, then lists that folder as ranked rows. parse()
 * splits the text at its last slash and replaces a leading tilde with the given home. list() reads
 * the directory anew on each call, drops hidden and poorly matching names, and sorts only as many
 * rows as it returns. Reading uses the query's normalised directory, while completions are built
 * on typedDirectory, the user's own spelling.
 */
#include "search/file_navigator.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/path_text.hpp"
#include "foundation/text.hpp"
#include "search/character_prefix.hpp"
#include "search/fuzzy_matcher.hpp"

namespace vesk::FileNavigator {
namespace {

constexpr double kFolderRowScore = 2.0;
constexpr double kLeastEntryMatch = 0.3;

// Rebuilds the path from its non-empty parts, each with a slash before it, so doubled and trailing
// slashes vanish: "/usr//lib/" becomes "/usr/lib". Parts such as ".." are kept as they are, and a
// text without parts gives the root.
std::string normalisedFolder(std::string_view expanded) {
  std::string out;
  std::size_t start = 0;
  while (start <= expanded.size()) {
    auto slash = expanded.find('/', start);
    if (slash == std::string_view::npos) slash = expanded.size();
    if (slash > start) out.append("/").append(expanded.substr(start, slash - start));
    start = slash + 1;
  }
  return out.empty() ? std::string("/") : out;
}

struct Entry {
  std::string name;
  bool isDirectory = false;
};

// The folder's entries, or nothing when it cannot be opened. An error part-way through
// keeps what was read before it.
std::optional<std::vector<Entry>> readEntries(const std::string& directory) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::directory_iterator it(directory, error);
  if (error) return std::nullopt;
  std::vector<Entry> entries;
  for (; it != fs::directory_iterator(); it.increment(error)) {
    // Kept apart from `error`, so that an entry whose status cannot be read is still listed, as a
    // file, and does not end the loop.
    std::error_code statusError;
    // Follows links, so a link to a folder counts as a folder; a broken link is a file.
    const bool isDirectory = it->is_directory(statusError);
    entries.push_back(Entry{it->path().filename().string(), isDirectory && !statusError});
    if (error) break;
  }
  return entries;
}

RankedResult folderRow(const NavigationQuery& query, std::string_view home) {
  return RankedResult{
      .item =
          SearchItem{
              .id = query.directory,
              .title = path::lastPathComponent(query.directory),
              .subtitle = path::abbreviatingWithTilde(query.directory, home),
              .kind = ItemKind::folder,
              .path = query.directory,
              .argument = std::nullopt,
              .keywords = {},
              .autocomplete = std::nullopt,
              .symbolName = std::nullopt,
              .isValid = true,
          },
      .score = kFolderRowScore,
      .matchScore = 1.0,
      .learnedBoost = 0,
      .highlight = {},
  };
}

struct ListedRow {
  RankedResult result;
  std::string lowercasedTitle;
};

}  // namespace

std::optional<NavigationQuery> parse(std::string_view typed, std::string_view home) {
  // A lone tilde has no slash to split at, so it is treated as "~/" and completions continue from
  // there.
  if (typed == "~") return NavigationQuery{normalisedFolder(home), "", "~/"};
  // Compared as characters: a slash carrying a combining mark is not a slash.
  if (!beginsWithCharacters(typed, "/") && !beginsWithCharacters(typed, "~/")) return std::nullopt;
  // One of the two prefixes matched, so there is a slash to find. With the home "/home/me",
  // "~/Doc/re" gives the typed directory "~/Doc/", the filter "re" and the directory
  // "/home/me/Doc".
  const auto slash = typed.rfind('/');
  NavigationQuery query;
  query.typedDirectory = std::string(typed.substr(0, slash + 1));
  query.filter = std::string(typed.substr(slash + 1));
  const std::string expanded =
      query.typedDirectory.starts_with('~') ? std::string(home) + query.typedDirectory.substr(1) : query.typedDirectory;
  query.directory = normalisedFolder(expanded);
  return query;
}

std::vector<RankedResult> list(const NavigationQuery& query, bool showHidden, std::string_view home,
                               std::size_t limit) {
  std::vector<RankedResult> rows;
  // Added before the folder is read and outside the sort and the limit, so it stays first, shows
  // even for an unreadable folder, and can make the result one row longer than `limit`.
  if (query.filter.empty()) rows.push_back(folderRow(query, home));
  auto entries = readEntries(query.directory);
  if (!entries) return rows;

  const bool listHidden = showHidden || query.filter.starts_with('.');
  const QueryText filter(query.filter);
  std::vector<ListedRow> listed;
  listed.reserve(entries->size());
  for (Entry& entry : *entries) {
    if (!listHidden && entry.name.starts_with('.')) continue;
    Match match;
    // A filter of spaces alone is empty here although query.filter is not: the entries are then
    // listed with score 0, but without the folder's own row.
    if (!filter.isEmpty()) {
      auto found = FuzzyMatcher::match(filter, MatchText(entry.name));
      if (!found || found->score < kLeastEntryMatch) continue;
      match = std::move(*found);
    }
    std::string fullPath = query.directory == "/" ? "/" + entry.name : query.directory + "/" + entry.name;
    // Decided by the name alone. A bundle counts as an application even though it is a directory,
    // and its completion gets no trailing slash, which would otherwise lead into it.
    const bool isBundle = entry.name.ends_with(".app");
    const ItemKind kind = isBundle ? ItemKind::application : entry.isDirectory ? ItemKind::folder : ItemKind::file;
    std::string completion = query.typedDirectory + entry.name;
    if (entry.isDirectory && !isBundle) completion.push_back('/');
    // Has to be taken before entry.name is moved into the row. In the initialiser below, id
    // likewise copies fullPath before path moves it away, as members are initialised in the order
    // written.
    std::string lowered = text::lowercased(entry.name);
    listed.push_back(ListedRow{RankedResult{
                                   .item =
                                       SearchItem{
                                           .id = fullPath,
                                           .title = std::move(entry.name),
                                           .subtitle = "",
                                           .kind = kind,
                                           .path = std::move(fullPath),
                                           .argument = std::nullopt,
                                           .keywords = {},
                                           .autocomplete = std::move(completion),
                                           .symbolName = std::nullopt,
                                           .isValid = true,
                                       },
                                   .score = match.score,
                                   .matchScore = match.score,
                                   .learnedBoost = 0,
                                   .highlight = std::move(match.indices),
                               },
                               std::move(lowered)});
  }

  // Names that differ only in case fall through to the exact title, so "README" comes before
  // "Readme" whatever order the directory gave them in.
  auto before = [](const ListedRow& a, const ListedRow& b) {
    if (a.result.score != b.result.score) return a.result.score > b.result.score;
    if (a.lowercasedTitle != b.lowercasedTitle) return a.lowercasedTitle < b.lowercasedTitle;
    return a.result.item.title < b.result.item.title;
  };
  // Capped at the number of rows so that the middle iterator stays in range. With 1000 rows and a
  // limit of 300, only the best 300 are put in order and the rest are left unsorted.
  const std::size_t kept = std::min(limit, listed.size());
  std::partial_sort(listed.begin(), listed.begin() + static_cast<std::ptrdiff_t>(kept), listed.end(), before);
  rows.reserve(rows.size() + kept);
  for (std::size_t i = 0; i < kept; ++i) rows.push_back(std::move(listed[i].result));
  return rows;
}

}  // namespace vesk::FileNavigator
