// Answering one typed text: folder paths, file modes, keyword routing to snippets, web
// searches and workflow entries, and otherwise every catalog ranked and merged. The launcher
// lays this answer out as its sections (launcher_results_builder.cpp).
#include <algorithm>

#include "foundation/text.hpp"
#include "search/calculator.hpp"
#include "search/catalog_rows.hpp"
#include "search/file_navigator.hpp"
#include "search/listed_row.hpp"
#include "search/search_engine.hpp"

namespace vesk {
namespace {

constexpr double kLeastWebMatch = 0.9;
constexpr double kListFilterMinimumMatch = 0.2;

bool isBlank(std::string_view text) { return text::trimmedSpacesAndTabs(text).empty(); }

std::string replacingAll(std::string text, std::string_view mark, std::string_view replacement) {
  for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + replacement.size()))
    text.replace(at, mark.size(), replacement);
  return text;
}

SearchItem keywordEntryRow(const WorkflowEntry& entry, const std::string& argument) {
  const bool blank = isBlank(argument);
  std::string title = entry.title;
  if (entry.argument != ArgumentRequirement::none && !blank) title = replacingAll(title, "{query}", argument);
  std::string subtitle = !entry.subtitle.empty() ? entry.subtitle : !blank ? argument : "Type an argument";
  return SearchItem{
      .id = entry.id(),
      .title = std::move(title),
      .subtitle = std::move(subtitle),
      .kind = ItemKind::workflow,
      .path = std::nullopt,
      .argument = argument,
      .keywords = {},
      .autocomplete = entry.keyword + " ",
      .symbolName = entry.symbolName,
      .isValid = !(entry.argument == ArgumentRequirement::required && blank),
  };
}

}  // namespace

SearchResponse SearchEngine::search(std::string_view typed) const {
  Routed routed = route(typed);
  if (routed.answer) return std::move(*routed.answer);
  return rankedResponse(std::move(routed.query));
}

SearchEngine::Routed SearchEngine::route(std::string_view typed) const {
  ParsedQuery query = QueryParser::parse(typed);

  if (query.mode == QueryMode::navigate) {
    std::optional<NavigationQuery> folder;
    if (settings_.fileNavigation) folder = FileNavigator::parse(typed, home_);
    if (folder) {
      auto rows = FileNavigator::list(*folder, settings_.showHiddenFiles, home_, FileNavigator::kListLimit);
      return {query, SearchResponse{query, std::move(rows), false, SearchResponse::Navigation{*folder}}};
    }
    query = ParsedQuery(QueryMode::standard, std::string(typed));
  }

  if (query.mode == QueryMode::openFile || query.mode == QueryMode::findFile || query.mode == QueryMode::contents) {
    const bool wantsFiles = !query.term.empty();
    return {query, SearchResponse{query, {}, wantsFiles, {}}};
  }

  if (isBlank(query.term)) return {query, SearchResponse{query, {}, false, {}}};

  if (query.argument) {
    const std::string& keyword = query.keyword;
    const std::string& argument = *query.argument;
    if (keyword == lowercasedSnippetKeyword_)
      return {query, SearchResponse{query, snippetResults(argument, maxResults()), false, {}}};
    for (std::size_t i = 0; i < settings_.webSearches.size(); ++i) {
      const WebSearch& web = settings_.webSearches[i];
      if (web.isEnabled && webSearchKeywords_[i] == keyword)
        return {query, SearchResponse{query, {listedRow(web.item(argument))}, false, {}}};
    }
    for (std::size_t i = 0; i < workflowEntries_.size(); ++i) {
      if (workflowKeywords_[i] == keyword)
        return {query, keywordResponse(workflowEntries_[i], argument, query, maxResults())};
    }
  }
  return {std::move(query), std::nullopt};
}

SearchResponse SearchEngine::rankedResponse(ParsedQuery query) const {
  const int limit = maxResults();
  // Deep enough for the merge and for the launcher's longest section.
  const int depth = std::max(limit, SearchResponse::Catalogs::kLeastRows);
  const QueryText text(query.term);
  const LearnedBoosts boosts = boostsFor(query.term);

  SearchResponse::Catalogs catalogs;
  if (settings_.includeApplications) catalogs.applications = ranker_.ranked(applications_, text, boosts, depth);
  if (settings_.includeSystemSettings) catalogs.systemSettings = ranker_.ranked(systemSettings_, text, boosts, depth);
  if (settings_.includeSystemCommands) catalogs.commands = ranker_.ranked(commands_, text, boosts, depth);
  catalogs.workflows = ranker_.ranked(workflowItems_, text, boosts, depth);
  catalogs.webSearches = ranker_.ranked(webSearchItems_, text, boosts, SearchResponse::Catalogs::kWebRows);

  auto first = [&](const std::vector<RankedResult>& rows) {
    return std::vector<RankedResult>(rows.begin(), rows.begin() + std::min<std::ptrdiff_t>(std::ssize(rows), limit));
  };
  std::vector<RankedResult> results =
      Ranker::merge({first(catalogs.applications), first(catalogs.systemSettings), first(catalogs.commands),
                     first(catalogs.workflows), strongWebRows(catalogs.webSearches)},
                    limit);

  if (settings_.includeCalculator) {
    if (auto value = Calculator::evaluate(query.term, numberLocale_)) {
      results.insert(results.begin(), listedRow(CatalogRows::calculation(query.term, *value, numberLocale_)));
      if (results.size() > static_cast<std::size_t>(limit)) results.resize(static_cast<std::size_t>(limit));
    }
  }
  const bool wantsFiles = settings_.includeFiles;
  return SearchResponse{std::move(query), std::move(results), wantsFiles, {}, std::move(catalogs)};
}

std::vector<RankedResult> SearchEngine::strongWebRows(std::vector<RankedResult> rows) {
  std::erase_if(rows, [](const RankedResult& row) { return row.matchScore < kLeastWebMatch; });
  return rows;
}

std::vector<RankedResult> SearchEngine::strongWebMatches(const QueryText& query, const LearnedBoosts& boosts,
                                                         int limit) const {
  return strongWebRows(ranker_.ranked(webSearchItems_, query, boosts, limit));
}

std::vector<RankedResult> SearchEngine::snippetResults(const std::string& argument, int limit) const {
  if (isBlank(argument)) {
    std::vector<RankedResult> rows;
    const std::size_t count = std::min(snippetItems_.size(), static_cast<std::size_t>(std::max(limit, 0)));
    for (std::size_t i = 0; i < count; ++i) rows.push_back(listedRow(snippetItems_[i].item));
    return rows;
  }
  return ranker_.ranked(snippetItems_, QueryText(argument), boostsFor(argument), limit);
}

SearchResponse SearchEngine::keywordResponse(const WorkflowEntry& entry, const std::string& argument,
                                             const ParsedQuery& query, int limit) const {
  const Workflow* owner = workflow(entry.workflowID);
  const WorkflowNode* node = owner ? owner->node(entry.nodeID) : nullptr;
  if (node == nullptr) return SearchResponse{query, {}, false, {}};

  if (node->kind.as<NodeKind::ScriptFilter>())
    return SearchResponse{query, {}, false, SearchResponse::ScriptFilter{entry, argument}};

  if (const auto* list = node->kind.as<NodeKind::ListFilter>()) {
    std::vector<SearchItem> rows;
    rows.reserve(list->items.size());
    for (const ListFilterItem& item : list->items) {
      rows.push_back(SearchItem{
          .id = entry.key().rowID(item.id),
          .title = item.title,
          .subtitle = item.subtitle,
          .kind = ItemKind::workflow,
          .path = std::nullopt,
          .argument = item.argument,
          .keywords = {},
          .autocomplete = std::nullopt,
          .symbolName = entry.symbolName,
          .isValid = true,
      });
    }
    return SearchResponse{query, listFilterResults(std::move(rows), argument, limit), false,
                          SearchResponse::ListFilter{entry, argument}};
  }

  return SearchResponse{query, {listedRow(keywordEntryRow(entry, argument))}, false, {}};
}

std::vector<RankedResult> SearchEngine::listFilterResults(std::vector<SearchItem> rows, const std::string& argument,
                                                          int limit) const {
  if (isBlank(argument)) {
    std::vector<RankedResult> listed;
    const std::size_t count = std::min(rows.size(), static_cast<std::size_t>(std::max(limit, 0)));
    for (std::size_t i = 0; i < count; ++i) listed.push_back(listedRow(std::move(rows[i])));
    return listed;
  }
  // Fixed rows are matched on their own merit: no learned boosts, the usual minimum match.
  const Ranker ranker{ranker_.learningWeight, kListFilterMinimumMatch};
  return ranker.ranked(ItemCatalog(rows), QueryText(argument), {}, limit);
}

}  // namespace vesk
