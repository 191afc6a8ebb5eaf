#pragma once
// The one object that answers what the launcher searches. Each catalog belongs to its source
// (applications, settings and commands, workflows, snippets, web searches, clipboard, the
// calculator, folders), which owns its rows, what reaches it (a mode, a keyword, a prefix) and
// its sections; the engine holds the search settings, the learned picks and the ranking
// constants, and composes the sources in the order the launcher shows them. Main thread only;
// it takes no lock of its own (the knowledge base locks itself).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/clipboard_item.hpp"
#include "content/snippet.hpp"
#include "foundation/date.hpp"
#include "search/application_source.hpp"
#include "search/calculator_source.hpp"
#include "search/catalog_rows.hpp"
#include "search/clipboard_source.hpp"
#include "search/folder_source.hpp"
#include "search/item_catalog.hpp"
#include "search/knowledge_base.hpp"
#include "search/launcher_mode.hpp"
#include "search/launcher_results.hpp"
#include "search/number_locale.hpp"
#include "search/query_parser.hpp"
#include "search/ranker.hpp"
#include "search/search_response.hpp"
#include "search/search_settings.hpp"
#include "search/settings_command_source.hpp"
#include "search/snippet_source.hpp"
#include "search/web_search_source.hpp"
#include "search/workflow_source.hpp"
#include "workflows/workflow.hpp"
#include "workflows/workflow_entry.hpp"

namespace vesk {

class SearchEngine {
 public:
  using Clock = std::function<Date()>;

  // Starts with the command catalog and the web searches of `settings`; every other catalog
  // is empty. `clock` gives the time at which learned picks are read and recorded.
  SearchEngine(SearchSettings settings, std::shared_ptr<KnowledgeBase> knowledge, Clock clock = &Date::now);

  // Catalogs and settings. Every catalog is replaced whole; each belongs to its source.
  const SearchSettings& settings() const { return settings_; }
  void setSettings(SearchSettings settings);  // rebuilds the web-search rows
  KnowledgeBase& knowledge() const { return *knowledge_; }
  bool learningEnabled() const { return learningEnabled_; }
  void setLearningEnabled(bool enabled) { learningEnabled_ = enabled; }
  const Ranker& ranker() const { return ranker_; }
  const std::string& snippetKeyword() const { return snippets_.keyword(); }
  void setSnippetKeyword(std::string keyword) { snippets_.setKeyword(std::move(keyword)); }
  // How the calculator reads and writes numbers: the user's locale, as the application gives it.
  const NumberLocale& numberLocale() const { return calculator_.locale(); }
  void setNumberLocale(NumberLocale locale) { calculator_.setLocale(std::move(locale)); }
  // The home folder folder navigation starts from; kept without a trailing "/".
  const std::string& home() const { return folders_.home(); }
  void setHome(std::string_view home) { folders_.setHome(home); }

  const ItemCatalog& applications() const { return applications_.catalog(); }
  void setApplications(const std::vector<SearchItem>& items) { applications_.set(items); }
  const ItemCatalog& systemSettings() const { return settingsAndCommands_.systemSettings(); }
  void setSystemSettings(const std::vector<SearchItem>& items) { settingsAndCommands_.setSystemSettings(items); }
  const ItemCatalog& commands() const { return settingsAndCommands_.commands(); }
  const ItemCatalog& webSearchItems() const { return webSearches_.items(); }

  // Every workflow is kept (the first of two with one id wins); only enabled ones have entries.
  void setWorkflows(const std::vector<Workflow>& workflows) { workflows_.set(workflows); }
  const std::vector<WorkflowEntry>& workflowEntries() const { return workflows_.entries(); }
  const ItemCatalog& workflowItems() const { return workflows_.items(); }
  const Workflow* workflow(const std::string& id) const { return workflows_.workflow(id); }
  // "wf:<workflow>:<node>[:...]" -> (workflow id, node id).
  static std::optional<std::pair<std::string, std::string>> parseWorkflowItemID(std::string_view id);

  void setSnippets(const std::vector<SnippetCollection>& collections) { snippets_.set(collections); }
  const ItemCatalog& snippetItems() const { return snippets_.items(); }
  const std::vector<SnippetGroup>& snippetGroups() const { return snippets_.groups(); }

  // In the history's order: pinned first, then newest. Empty while the history is off.
  const std::vector<ClipboardItem>& clipboard() const { return clipboard_.entries(); }
  void setClipboard(std::vector<ClipboardItem> entries) { clipboard_.set(std::move(entries)); }
  const std::vector<IndexedClipboardItem>& clipboardItems() const { return clipboard_.items(); }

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
  std::vector<ResultSection> clipboardSections(std::string_view term, Date now) const {
    return clipboard_.sections(term, now);
  }
  std::vector<ResultSection> snippetSections(std::string_view term) const { return snippets_.sections(ranker_, term); }
  // The most used applications, most used first.
  std::vector<RankedResult> recentResults(std::size_t limit) const;
  // Whether the first word is the keyword of an enabled web search or a workflow entry.
  bool isKnownKeyword(const ParsedQuery& query) const;
  // The web searches to fall back on, after `results`. Nothing when fallbacks are switched
  // off and there are no `results`.
  std::optional<ResultSection> webFallbackSection(std::string_view term, std::vector<RankedResult> results,
                                                  bool nothingElse) const {
    return webSearches_.fallbackSection(term, std::move(results), nothingElse);
  }

  // Folds file-search items that arrived for `results` (as the builder returned them) into a copy.
  LauncherResults mergeFileResults(const std::vector<SearchItem>& items, const LauncherResults& results) const;
  // The item's decayed use count over all queries, rounded.
  std::int64_t useCount(const std::string& itemID) const;

 private:
  // search(), with an ordinary text ranked by `catalogsOnly` when it is given: each catalog
  // only as deep as it says, and nothing merged (the launcher cuts its sections from the
  // catalogs and would throw a merged list away).
  SearchResponse answer(std::string_view typed, const SearchResponse::Catalogs::Depths* catalogsOnly) const;
  // Every catalog ranked and merged, the calculator's row first.
  SearchResponse rankedResponse(ParsedQuery query) const;
  // Every catalog ranked as deep as `depths` says, with no merged results.
  SearchResponse rankedCatalogs(ParsedQuery query, const SearchResponse::Catalogs::Depths& depths) const;
  // The ordinary search's sections, cut from the catalogs the search ranked.
  LauncherResults ordinarySearch(LauncherResults results, const std::string& trimmed,
                                 SearchResponse::Catalogs catalogs) const;
  LearnedBoosts boostsFor(std::string_view text) const;
  int maxResults() const;

  SearchSettings settings_;
  std::shared_ptr<KnowledgeBase> knowledge_;
  Clock clock_;
  bool learningEnabled_ = true;
  Ranker ranker_;

  // The sources, in the order the launcher shows them.
  CalculatorSource calculator_;
  FolderSource folders_;
  ApplicationSource applications_;
  SettingsCommandSource settingsAndCommands_;
  WorkflowSource workflows_;
  SnippetSource snippets_;
  WebSearchSource webSearches_;
  ClipboardSource clipboard_;
};

}  // namespace vesk
