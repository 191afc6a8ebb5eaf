// File-search items arrive after the keystroke that asked for them; they are ranked and
// folded into the results the builder returned for it.
#include <algorithm>

#include "foundation/text.hpp"
#include "search/search_engine.hpp"

namespace vesk {
namespace {

constexpr std::int64_t kDefaultFileRows = 3;
constexpr int kFileModeRows = 40;
constexpr int kWebMatchRows = 2;

// Known by its title alone, so a change to the wording of these titles has to be made here too.
bool isWebSection(const ResultSection& section) {
  return section.title == "Search the Web" || section.title.starts_with("No matches");
}

}  // namespace

// Works on a copy of `results` and ranks by the term stored in it. Without a mode, the other
// sections stay and the files and web sections are put at the end; with a mode, a single list
// replaces all sections.
LauncherResults SearchEngine::mergeFileResults(const std::vector<SearchItem>& items,
                                               const LauncherResults& results) const {
  LauncherResults merged = results;
  const std::string term = text::trimmedSpacesAndTabs(results.term);

  ItemCatalog kept;
  for (const SearchItem& item : items) {
    if (!settings_.excludedPaths.empty() && settings_.isExcluded(item.path.value_or(""))) continue;
    kept.push_back(item);
  }
  const LearnedBoosts boosts = boostsFor(term);
  const QueryText query(term);

  // Every item that matches at all is kept: a file has no minimum match score.
  auto scored = [&](int limit) {
    const Ranker fileRanker{ranker_.learningWeight, 0};
    std::vector<RankedResult> rows;
    for (const ItemCatalog::Row& item : kept)
      if (auto row = fileRanker.score(kept, item, query, boosts)) rows.push_back(std::move(*row));
    return Ranker::sorted(std::move(rows), limit);
  };

  // The setting can lower the number of rows but not raise it above 3: a limit of 10 gives 3 and a
  // limit of 2 gives 2, while 0 or less gives no files section.
  if (!results.mode) {
    std::vector<RankedResult> fileRows;
    if (!query.isEmpty() && settings_.fileResultLimit >= 1)
      fileRows = scored(static_cast<int>(std::min(settings_.fileResultLimit, kDefaultFileRows)));
    auto& sections = merged.sections;
    auto web = std::find_if(sections.rbegin(), sections.rend(), isWebSection);
    // A reverse iterator's base() is the element after the one it refers to, so it is advanced
    // once first to erase the web section itself.
    if (web != sections.rend()) sections.erase(std::next(web).base());
    if (!fileRows.empty())
      sections.push_back(ResultSection{"Files", "start with ' for files only", std::move(fileRows)});
    // Comes after the old web section is gone and the files are in, because sections.empty() tells
    // the fallback whether anything else was found.
    if (auto fallback = webSearches_.fallbackSection(
            term, webSearches_.strongMatches(ranker_, query, boosts, kWebMatchRows), sections.empty()))
      sections.push_back(std::move(*fallback));
    return merged;
  }

  std::vector<RankedResult> rows;
  if (!query.isEmpty() && results.mode != LauncherMode::contents) rows = scored(kFileModeRows);
  if (rows.empty()) {
    // Listed in the order they arrived: inside files, or when no name matches the term.
    const std::size_t count = std::min(kept.size(), static_cast<std::size_t>(kFileModeRows));
    for (std::size_t i = 0; i < count; ++i) {
      // The learned boost is carried along in the row but does not change the order here, and both
      // scores stay 0.
      auto boost = boosts.find(kept[i].item.id);
      rows.push_back(RankedResult{kept[i].item, 0, 0, boost == boosts.end() ? 0 : boost->second, {}});
    }
  }
  // The new section takes its title from the first existing one, so without any section there is
  // nothing to replace.
  if (merged.sections.empty()) return merged;
  ResultSection section{merged.sections.front().title, std::nullopt, {}};
  if (rows.empty()) {
    section.results.push_back(RankedResult::info("files-none", "No files found", "magnifyingglass"));
  } else {
    // The count is read before the rows are moved away.
    section.hint = std::to_string(rows.size()) + " found";
    section.results = std::move(rows);
  }
  merged.sections = {std::move(section)};
  return merged;
}

}  // namespace vesk
