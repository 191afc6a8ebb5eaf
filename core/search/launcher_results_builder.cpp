// The answer to one keystroke: which kind of question the text is (a mode, a blank field, a
// calculation, a folder, a keyword or an ordinary search) and its sections in display order.
// Outside a mode the engine's search answers the text; the builder lays its answer out.
#include <algorithm>

#include "foundation/path_text.hpp"
#include "foundation/text.hpp"
#include "search/calculator.hpp"
#include "search/catalog_rows.hpp"
#include "search/listed_row.hpp"
#include "search/search_engine.hpp"

namespace vesk {
namespace {

constexpr std::size_t kRecentRows = 4;
constexpr std::size_t kClipboardPreviewRows = 3;
constexpr std::int64_t kFileModeSearchLimit = 40;
constexpr std::int64_t kOrdinaryFileSearchLimit = 20;
constexpr int kApplicationRows = 6;
constexpr int kSettingsAndCommandRows = 3;
constexpr int kWorkflowRows = 3;
constexpr int kWebMatchRows = 2;
static_assert(kApplicationRows <= SearchResponse::Catalogs::kLeastRows &&
                  kWebMatchRows <= SearchResponse::Catalogs::kWebRows,
              "the search ranks every catalog as far as a section shows it");

// A typed text quoted inside a title, between curly double quotation marks.
std::string inQuotes(std::string_view text) { return "\u201C" + std::string(text) + "\u201D"; }

std::string countText(std::size_t count, std::string_view one, std::string_view many) {
  return count == 1 ? std::string(one) : std::to_string(count) + std::string(many);
}

// The listed folder without its own row, or a row saying why nothing is listed.
ResultSection folderSection(const NavigationQuery& folder, std::vector<RankedResult> rows, std::string_view home) {
  std::erase_if(rows, [&](const RankedResult& row) { return row.item.path == folder.directory; });
  ResultSection section{folder.directory == "/"    ? "File System"
                        : folder.directory == home ? "Home"
                                                   : path::lastPathComponent(folder.directory),
                        countText(rows.size(), "1 item", " items"),
                        {}};
  if (rows.empty()) {
    const std::string title = folder.filter.empty() ? "Empty folder" : "Nothing matches " + inQuotes(folder.filter);
    section.results.push_back(RankedResult::info("nav-empty", title, "folder"));
  } else {
    section.results = std::move(rows);
  }
  return section;
}

std::vector<RankedResult> firstOf(const std::vector<RankedResult>& rows, int count) {
  return {rows.begin(), rows.begin() + std::min<std::ptrdiff_t>(std::ssize(rows), count)};
}

std::vector<ResultSection> fileModeSections(LauncherMode mode, const std::string& trimmed,
                                            std::optional<FileSearchRequest>& fileSearch) {
  const bool contents = mode == LauncherMode::contents;
  if (trimmed.empty()) {
    const char* hint = contents ? "Type a word to search inside files" : "Type a file name";
    return {ResultSection{"Files", std::nullopt, {RankedResult::info("files-hint", hint, "magnifyingglass")}}};
  }
  fileSearch = FileSearchRequest{trimmed, contents, kFileModeSearchLimit};
  return {ResultSection{contents ? "Files containing " + inQuotes(trimmed) : "Files", std::nullopt, {}}};
}

ResultSection webModeSection(const SearchSettings& settings, const std::string& trimmed) {
  auto google = std::find_if(settings.webSearches.begin(), settings.webSearches.end(),
                             [](const WebSearch& search) { return search.id == "google"; });
  const WebSearch& search = google != settings.webSearches.end() ? *google : WebSearch::defaults().front();
  return ResultSection{search.name, std::nullopt, {listedRow(search.item(trimmed))}};
}

std::string keywordSectionTitle(const SearchResponse& response) {
  if (const auto* script = std::get_if<SearchResponse::ScriptFilter>(&response.special)) return script->entry.title;
  if (const auto* list = std::get_if<SearchResponse::ListFilter>(&response.special)) return list->entry.title;
  if (!response.results.empty() && response.results.front().item.kind == ItemKind::webSearch) return "Search the Web";
  return "Workflow";
}

}  // namespace

LauncherResults SearchEngine::launcherResults(std::string_view typed, std::optional<LauncherMode> mode,
                                              Date now) const {
  LauncherResults results;
  results.term = std::string(typed);
  const std::string trimmed = text::trimmedSpacesAndTabs(typed);

  if (mode) {
    results.mode = mode;
    switch (*mode) {
      case LauncherMode::files:
      case LauncherMode::find:
      case LauncherMode::contents: results.sections = fileModeSections(*mode, trimmed, results.fileSearch); break;
      case LauncherMode::clipboard: results.sections = clipboardSections(trimmed, now); break;
      case LauncherMode::snippets: results.sections = snippetSections(trimmed); break;
      case LauncherMode::google: results.sections = {webModeSection(settings_, trimmed)}; break;
    }
    return results;
  }

  if (trimmed.empty()) {
    results.isEmptyQuery = true;
    if (auto recent = recentResults(kRecentRows); !recent.empty())
      results.sections.push_back(ResultSection{"Recent", std::nullopt, std::move(recent)});
    ResultSection clipboard{"Clipboard", "type clip for more", {}};
    const std::size_t shown = std::min(clipboardItems_.size(), kClipboardPreviewRows);
    for (std::size_t i = 0; i < shown; ++i) clipboard.results.push_back(clipboardRow(i));
    if (!clipboard.results.empty()) results.sections.push_back(std::move(clipboard));
    return results;
  }

  // Answered before the search, which would rank every catalog for it: no calculation
  // begins as a folder path does.
  if (settings_.includeCalculator) {
    if (auto answers = Calculator::results(trimmed, numberLocale_)) {
      results.sections.push_back(
          ResultSection{"Calculator", std::nullopt, CatalogRows::calculator(*answers, numberLocale_)});
      results.isCalculation = true;
      return results;
    }
  }

  SearchResponse response = search(typed);
  if (const auto* folder = std::get_if<SearchResponse::Navigation>(&response.special)) {
    results.sections.push_back(folderSection(folder->query, std::move(response.results), home_));
    results.navigation = folder->query;
    return results;
  }
  if (response.query.argument && (response.special.index() != 0 || isKnownKeyword(response.query))) {
    results.sections.push_back(ResultSection{keywordSectionTitle(response), std::nullopt, std::move(response.results)});
    results.special = std::move(response.special);
    return results;
  }
  // A text the search read as a file prefix or the snippet keyword is still searched here as
  // an ordinary text: only texts typed without a mode prefix reach the builder.
  if (!response.catalogs) response = rankedResponse(ParsedQuery(QueryMode::standard, trimmed));
  return ordinarySearch(std::move(results), trimmed, *response.catalogs);
}

LauncherResults SearchEngine::ordinarySearch(LauncherResults results, const std::string& trimmed,
                                             const SearchResponse::Catalogs& catalogs) const {
  if (auto rows = firstOf(catalogs.applications, kApplicationRows); !rows.empty())
    results.sections.push_back(ResultSection{"Applications", std::nullopt, std::move(rows)});
  if (auto rows = Ranker::merge({firstOf(catalogs.systemSettings, kSettingsAndCommandRows),
                                 firstOf(catalogs.commands, kSettingsAndCommandRows)},
                                kSettingsAndCommandRows);
      !rows.empty())
    results.sections.push_back(ResultSection{"Settings & Commands", std::nullopt, std::move(rows)});
  if (auto rows = firstOf(catalogs.workflows, kWorkflowRows); !rows.empty())
    results.sections.push_back(ResultSection{"Workflows", std::nullopt, std::move(rows)});

  if (settings_.includeFiles && settings_.fileResultLimit >= 1)
    results.fileSearch = FileSearchRequest{trimmed, false, kOrdinaryFileSearchLimit};
  const bool nothingElse = results.sections.empty() && !results.fileSearch;
  if (auto fallback =
          webFallbackSection(trimmed, strongWebRows(firstOf(catalogs.webSearches, kWebMatchRows)), nothingElse))
    results.sections.push_back(std::move(*fallback));
  return results;
}

}  // namespace vesk
