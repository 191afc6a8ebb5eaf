// The answer to one keystroke: which kind of question the text is (a mode, a folder, a blank
// field, a calculation, a keyword or an ordinary search) and its sections in display order.
#include <algorithm>

#include "foundation/path_text.hpp"
#include "foundation/text.hpp"
#include "search/calculator.hpp"
#include "search/character_prefix.hpp"
#include "search/file_navigator.hpp"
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

// A typed text quoted inside a title, between curly double quotation marks.
std::string inQuotes(std::string_view text) { return "\u201C" + std::string(text) + "\u201D"; }

std::string countText(std::size_t count, std::string_view one, std::string_view many) {
  return count == 1 ? std::string(one) : std::to_string(count) + std::string(many);
}

bool isFolderPath(std::string_view typed) {
  return beginsWithCharacters(typed, "/") || typed == "~" || beginsWithCharacters(typed, "~/");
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

// Each row shows its answer; Return copies it as Calculator::copiedValue writes it.
ResultSection calculatorSection(const std::vector<CalculatorResult>& answers, const NumberLocale& locale) {
  ResultSection section{"Calculator", std::nullopt, {}};
  for (std::size_t i = 0; i < answers.size(); ++i) {
    section.results.push_back(listedRow(SearchItem{
        .id = "calc:" + std::to_string(i),
        .title = answers[i].value,
        .subtitle = answers[i].expression,
        .kind = ItemKind::calculator,
        .path = std::nullopt,
        .argument = Calculator::copiedValue(answers[i].value, locale),
        .keywords = {},
        .autocomplete = std::nullopt,
        .symbolName = "plus.forwardslash.minus",
        .isValid = true,
    }));
  }
  return section;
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

  if (settings_.fileNavigation && isFolderPath(typed)) {
    if (auto folder = FileNavigator::parse(typed, home_)) {
      std::vector<RankedResult> rows =
          FileNavigator::list(*folder, settings_.showHiddenFiles, home_, FileNavigator::kListLimit);
      std::erase_if(rows, [&](const RankedResult& row) { return row.item.path == folder->directory; });
      ResultSection section{folder->directory == "/"     ? "File System"
                            : folder->directory == home_ ? "Home"
                                                         : path::lastPathComponent(folder->directory),
                            countText(rows.size(), "1 item", " items"),
                            {}};
      if (rows.empty()) {
        const std::string title =
            folder->filter.empty() ? "Empty folder" : "Nothing matches " + inQuotes(folder->filter);
        section.results.push_back(RankedResult::info("nav-empty", title, "folder"));
      } else {
        section.results = std::move(rows);
      }
      results.sections.push_back(std::move(section));
      results.navigation = std::move(folder);
      return results;
    }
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

  if (settings_.includeCalculator) {
    if (auto answers = Calculator::results(trimmed, numberLocale_)) {
      results.sections.push_back(calculatorSection(*answers, numberLocale_));
      results.isCalculation = true;
      return results;
    }
  }

  // Only the routing of the search is needed here: an ordinary text is ranked below with
  // the builder's own limits, and the search's own ranking would be thrown away.
  Routed routed = route(typed);
  if (routed.answer && routed.query.argument && (routed.answer->special.index() != 0 || isKnownKeyword(routed.query))) {
    SearchResponse& response = *routed.answer;
    results.sections.push_back(ResultSection{keywordSectionTitle(response), std::nullopt, std::move(response.results)});
    results.special = std::move(response.special);
    return results;
  }
  if (routed.answer) results.special = routed.answer->special;
  return ordinarySearch(std::move(results), trimmed);
}

LauncherResults SearchEngine::ordinarySearch(LauncherResults results, const std::string& trimmed) const {
  const QueryText query(trimmed);
  const LearnedBoosts boosts = boostsFor(trimmed);

  if (settings_.includeApplications) {
    auto rows = ranker_.ranked(applications_, query, boosts, kApplicationRows);
    if (!rows.empty()) results.sections.push_back(ResultSection{"Applications", std::nullopt, std::move(rows)});
  }
  std::vector<std::vector<RankedResult>> settingsAndCommands;
  if (settings_.includeSystemSettings)
    settingsAndCommands.push_back(ranker_.ranked(systemSettings_, query, boosts, kSettingsAndCommandRows));
  if (settings_.includeSystemCommands)
    settingsAndCommands.push_back(ranker_.ranked(commands_, query, boosts, kSettingsAndCommandRows));
  if (auto rows = Ranker::merge(settingsAndCommands, kSettingsAndCommandRows); !rows.empty())
    results.sections.push_back(ResultSection{"Settings & Commands", std::nullopt, std::move(rows)});
  if (auto rows = ranker_.ranked(workflowItems_, query, boosts, kWorkflowRows); !rows.empty())
    results.sections.push_back(ResultSection{"Workflows", std::nullopt, std::move(rows)});

  if (settings_.includeFiles && settings_.fileResultLimit >= 1)
    results.fileSearch = FileSearchRequest{trimmed, false, kOrdinaryFileSearchLimit};
  const bool nothingElse = results.sections.empty() && !results.fileSearch;
  if (auto fallback = webFallbackSection(trimmed, strongWebMatches(query, boosts, kWebMatchRows), nothingElse))
    results.sections.push_back(std::move(*fallback));
  return results;
}

}  // namespace vesk
