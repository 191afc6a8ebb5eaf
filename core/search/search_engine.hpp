#pragma once
// The one object that holds everything the launcher searches: the catalogs of prepared rows
// (applications, settings panes, commands, workflow entries, snippets, web searches,
// clipboard entries), the search settings, the learned picks and the ranking constants.
// It answers typed texts and builds the launcher's sections. Main thread only; it takes no
// lock of its own (the knowledge base locks itself).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "content/clipboard_item.hpp"
#include "content/snippet.hpp"
#include "foundation/date.hpp"
#include "search/catalog_rows.hpp"
#include "search/item_catalog.hpp"
#include "search/knowledge_base.hpp"
#include "search/launcher_mode.hpp"
#include "search/launcher_results.hpp"
#include "search/number_locale.hpp"
#include "search/query_parser.hpp"
#include "search/ranker.hpp"
#include "search/search_response.hpp"
#include "search/search_settings.hpp"
#include "workflows/workflow.hpp"
#include "workflows/workflow_entry.hpp"

namespace vesk {

class SearchEngine {
 public:
  using Clock = std::function<Date()>;

  // Starts with the command catalog and the web searches of `settings`; every other catalog
  // is empty. `clock` gives the time at which learned picks are read and recorded.
  SearchEngine(SearchSettings settings, std::shared_ptr<KnowledgeBase> knowledge, Clock clock = &Date::now);

  // Catalogs and settings. Every catalog is replaced whole.
  const SearchSettings& settings() const { return settings_; }
  void setSettings(SearchSettings settings);  // rebuilds the web-search rows
  KnowledgeBase& knowledge() const { return *knowledge_; }
  bool learningEnabled() const { return learningEnabled_; }
  void setLearningEnabled(bool enabled) { learningEnabled_ = enabled; }
  const Ranker& ranker() const { return ranker_; }
  void setRanker(Ranker ranker) { ranker_ = ranker; }
  const std::string& snippetKeyword() const { return snippetKeyword_; }
  void setSnippetKeyword(std::string keyword);
  // How the calculator reads and writes numbers: the user's locale, as the application gives it.
  const NumberLocale& numberLocale() const { return numberLocale_; }
  void setNumberLocale(NumberLocale locale) { numberLocale_ = std::move(locale); }
  // The home folder folder navigation starts from; kept without a trailing "/".
  const std::string& home() const { return home_; }
  void setHome(std::string_view home);

  const ItemCatalog& applications() const { return applications_; }
  void setApplications(const std::vector<SearchItem>& items);
  const ItemCatalog& systemSettings() const { return systemSettings_; }
  void setSystemSettings(const std::vector<SearchItem>& items);
  const ItemCatalog& commands() const { return commands_; }
  const ItemCatalog& webSearchItems() const { return webSearchItems_; }

  // Every workflow is kept (the first of two with one id wins); only enabled ones have entries.
  void setWorkflows(const std::vector<Workflow>& workflows);
  const std::vector<WorkflowEntry>& workflowEntries() const { return workflowEntries_; }
  const ItemCatalog& workflowItems() const { return workflowItems_; }
  const Workflow* workflow(const std::string& id) const;
  // "wf:<workflow>:<node>[:...]" -> (workflow id, node id).
  static std::optional<std::pair<std::string, std::string>> parseWorkflowItemID(std::string_view id);

  void setSnippets(const std::vector<SnippetCollection>& collections);
  const ItemCatalog& snippetItems() const { return snippetItems_; }
  const std::vector<SnippetGroup>& snippetGroups() const { return snippetGroups_; }

  // In the history's order: pinned first, then newest. Empty while the history is off.
  const std::vector<ClipboardItem>& clipboard() const { return clipboard_; }
  void setClipboard(std::vector<ClipboardItem> entries);
  const std::vector<IndexedClipboardItem>& clipboardItems() const { return clipboardItems_; }

  // Learns that `item` was performed for the typed `query` (under its parsed term). Nothing
  // is learned for calculator and web-search rows, or while learning is off.
  void recordSelection(const SearchItem& item, std::string_view query);

  // The answer to one typed text: folder rows, a keyword's rows, or every catalog ranked.
  SearchResponse search(std::string_view typed) const;

  // The answer to one keystroke of the launcher: `typed` is the field's text without a mode
  // prefix, `now` dates the clipboard sections. Outside a mode, a blank text and a calculation
  // are answered here and every other text by search().
  LauncherResults launcherResults(std::string_view typed, std::optional<LauncherMode> mode, Date now) const;

  // Sections of the clipboard and snippet modes; `term` is trimmed.
  std::vector<ResultSection> clipboardSections(std::string_view term, Date now) const;
  std::vector<ResultSection> snippetSections(std::string_view term) const;
  // The most used applications, most used first.
  std::vector<RankedResult> recentResults(std::size_t limit) const;
  // Whether the first word is the keyword of an enabled web search or a workflow entry.
  bool isKnownKeyword(const ParsedQuery& query) const;
  // The web searches to fall back on, after `results`. Nothing when fallbacks are switched
  // off and there are no `results`.
  std::optional<ResultSection> webFallbackSection(std::string_view term, std::vector<RankedResult> results,
                                                  bool nothingElse) const;

  // Folds file-search items that arrived for `results` (as the builder returned them) into a copy.
  LauncherResults mergeFileResults(const std::vector<SearchItem>& items, const LauncherResults& results) const;
  // The item's decayed use count over all queries, rounded.
  std::int64_t useCount(const std::string& itemID) const;

 private:
  // The parsed text and, when the text was routed before any catalog ranking (a folder, a
  // file mode, a blank text or a keyword), the answer.
  struct Routed {
    ParsedQuery query;
    std::optional<SearchResponse> answer;
  };

  Routed route(std::string_view typed) const;
  SearchResponse rankedResponse(ParsedQuery query) const;
  std::vector<RankedResult> snippetResults(const std::string& argument, int limit) const;
  SearchResponse keywordResponse(const WorkflowEntry& entry, const std::string& argument, const ParsedQuery& query,
                                 int limit) const;
  std::vector<RankedResult> listFilterResults(std::vector<SearchItem> rows, const std::string& argument,
                                              int limit) const;

  LearnedBoosts boostsFor(std::string_view text) const;
  int maxResults() const;
  // The rows among `rows` (web-search rows) matched well enough to be offered.
  static std::vector<RankedResult> strongWebRows(std::vector<RankedResult> rows);
  std::vector<RankedResult> strongWebMatches(const QueryText& query, const LearnedBoosts& boosts, int limit) const;
  // The ordinary search's sections, cut from the catalogs the search ranked.
  LauncherResults ordinarySearch(LauncherResults results, const std::string& trimmed,
                                 const SearchResponse::Catalogs& catalogs) const;
  // The row of clipboardItems_[index]; listed (score 10) without a match score.
  RankedResult clipboardRow(std::size_t index, std::optional<double> match = std::nullopt) const;
  std::vector<RankedResult> matchingClipboardRows(std::string_view term) const;

  SearchSettings settings_;
  std::shared_ptr<KnowledgeBase> knowledge_;
  Clock clock_;
  bool learningEnabled_ = true;
  Ranker ranker_;
  std::string snippetKeyword_;
  std::string lowercasedSnippetKeyword_;
  std::string home_;
  NumberLocale numberLocale_;

  ItemCatalog applications_;
  ItemCatalog systemSettings_;
  ItemCatalog commands_;
  std::vector<WorkflowEntry> workflowEntries_;
  std::vector<std::string> workflowKeywords_;  // lower-cased, one per entry
  ItemCatalog workflowItems_;
  std::unordered_map<std::string, Workflow> workflows_;
  ItemCatalog snippetItems_;
  std::vector<SnippetGroup> snippetGroups_;
  ItemCatalog webSearchItems_;
  std::vector<std::string> webSearchKeywords_;  // lower-cased, one per entry of the settings' searches
  std::vector<ClipboardItem> clipboard_;
  std::vector<IndexedClipboardItem> clipboardItems_;
  std::vector<std::string> clipboardFirstLines_;  // the shown titles, one per entry
};

}  // namespace vesk
