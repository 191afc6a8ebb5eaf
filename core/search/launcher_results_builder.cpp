// The answer to one keystroke: which kind of question the text is (a mode, a blank field, a
// calculation, a folder, a keyword or an ordinary search) and its sections in display order.
// Outside a mode the engine's search answers the text; the builder lays its answer out.
#include <algorithm>

#include "foundation/text.hpp"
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
// An ordinary text is ranked in each catalog as far as its section shows it, and no further.
constexpr SearchResponse::Catalogs::Depths kSectionDepths{kApplicationRows, kSettingsAndCommandRows,
                                                          kSettingsAndCommandRows, kWorkflowRows, kWebMatchRows};

// A typed text quoted inside a title, between curly double quotation marks.
std::string inQuotes(std::string_view text) { return "\u201C" + std::string(text) + "\u201D"; }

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
      case LauncherMode::clipboard: results.sections = clipboard_.sections(trimmed, now); break;
      case LauncherMode::snippets: results.sections = snippets_.sections(ranker_, trimmed); break;
      case LauncherMode::google: results.sections = {webSearches_.modeSection(trimmed)}; break;
    }
    return results;
  }

  if (trimmed.empty()) {
    results.isEmptyQuery = true;
    if (auto recent = recentResults(kRecentRows); !recent.empty())
      results.sections.push_back(ResultSection{"Recent", std::nullopt, std::move(recent)});
    if (auto preview = clipboard_.preview(kClipboardPreviewRows); !preview.empty())
      results.sections.push_back(ResultSection{"Clipboard", "type clip for more", std::move(preview)});
    return results;
  }

  // Answered before the search, which would rank every catalog for it: no calculation
  // begins as a folder path does.
  if (settings_.includeCalculator) {
    if (auto section = calculator_.section(trimmed)) {
      results.sections.push_back(std::move(*section));
      results.isCalculation = true;
      return results;
    }
  }

  SearchResponse response = answer(typed, &kSectionDepths);
  if (const auto* folder = std::get_if<SearchResponse::Navigation>(&response.special)) {
    results.sections.push_back(folders_.section(folder->query, std::move(response.results)));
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
  if (!response.catalogs) response = rankedCatalogs(ParsedQuery(QueryMode::standard, trimmed), kSectionDepths);
  return ordinarySearch(std::move(results), trimmed, std::move(*response.catalogs));
}

// The catalogs were ranked to kSectionDepths: each is its section's rows.
LauncherResults SearchEngine::ordinarySearch(LauncherResults results, const std::string& trimmed,
                                             SearchResponse::Catalogs catalogs) const {
  if (!catalogs.applications.empty())
    results.sections.push_back(ResultSection{"Applications", std::nullopt, std::move(catalogs.applications)});
  if (auto rows = Ranker::merge({catalogs.systemSettings, catalogs.commands}, kSettingsAndCommandRows); !rows.empty())
    results.sections.push_back(ResultSection{"Settings & Commands", std::nullopt, std::move(rows)});
  if (!catalogs.workflows.empty())
    results.sections.push_back(ResultSection{"Workflows", std::nullopt, std::move(catalogs.workflows)});

  if (settings_.includeFiles && settings_.fileResultLimit >= 1)
    results.fileSearch = FileSearchRequest{trimmed, false, kOrdinaryFileSearchLimit};
  const bool nothingElse = results.sections.empty() && !results.fileSearch;
  std::vector<RankedResult> strong = WebSearchSource::strongRows(std::move(catalogs.webSearches));
  if (auto fallback = webSearches_.fallbackSection(trimmed, std::move(strong), nothingElse))
    results.sections.push_back(std::move(*fallback));
  return results;
}

}  // namespace vesk
