// Answering one typed text: folder paths, file modes, keyword routing to snippets, web
// searches and workflow entries, and otherwise every catalog ranked and merged. The launcher
// lays this answer out as its sections (launcher_results_builder.cpp).
#include <algorithm>

#include "foundation/text.hpp"
#include "search/listed_row.hpp"
#include "search/search_engine.hpp"

namespace vesk {

SearchResponse SearchEngine::search(std::string_view typed) const { return answer(typed, nullptr); }

// Stages are tried in order and the first that claims the text returns: folder listing, file
// modes, blank term, keyword, then the catalogs. Only that last stage looks at `catalogsOnly`:
// null gives the merged results, a set of depths gives the catalogs alone with `results` left
// empty.
SearchResponse SearchEngine::answer(std::string_view typed,
                                    const SearchResponse::Catalogs::Depths* catalogsOnly) const {
  ParsedQuery query = QueryParser::parse(typed);

  if (query.mode == QueryMode::navigate) {
    if (settings_.fileNavigation) {
      if (auto listing = folders_.list(typed, settings_.showHiddenFiles)) {
        return SearchResponse{query, std::move(listing->rows), false,
                              SearchResponse::Navigation{std::move(listing->folder)}};
      }
    }
    // Reached when folder navigation is off or the path gave no listing: the typed text is then
    // searched as ordinary text, and the mode must change so that the stages below and the caller
    // no longer see a folder path.
    query = ParsedQuery(QueryMode::standard, std::string(typed));
  }

  if (query.mode == QueryMode::openFile || query.mode == QueryMode::findFile || query.mode == QueryMode::contents) {
    // No rows are produced here; the answer only asks for a file search, and not even that while
    // the term is empty.
    const bool wantsFiles = !query.term.empty();
    return SearchResponse{query, {}, wantsFiles, {}};
  }

  if (text::trimmedSpacesAndTabs(query.term).empty()) return SearchResponse{query, {}, false, {}};

  // The order settles a keyword claimed twice: snippets win over web searches, and those over
  // workflows. A keyword that none of them knows falls through to the catalogs.
  if (query.argument) {
    const std::string& keyword = query.keyword;
    const std::string& argument = *query.argument;
    if (snippets_.isKeyword(keyword))
      return SearchResponse{query, snippets_.results(ranker_, argument, boostsFor(argument), maxResults()), false, {}};
    if (const WebSearch* web = webSearches_.forKeyword(keyword))
      return SearchResponse{query, {listedRow(web->item(argument))}, false, {}};
    if (const WorkflowEntry* entry = workflows_.forKeyword(keyword))
      return workflows_.keywordResponse(ranker_, *entry, argument, query, maxResults());
  }
  return catalogsOnly ? rankedCatalogs(std::move(query), *catalogsOnly) : rankedResponse(std::move(query));
}

// A catalog switched off in the settings stays an empty list, while workflows and web searches are
// ranked whatever the settings say. The returned `catalogs` is always present, which
// rankedResponse() relies on when it dereferences it.
SearchResponse SearchEngine::rankedCatalogs(ParsedQuery query, const SearchResponse::Catalogs::Depths& depths) const {
  const QueryText text(query.term);
  const LearnedBoosts boosts = boostsFor(query.term);
  SearchResponse::Catalogs catalogs;
  if (settings_.includeApplications)
    catalogs.applications = ranker_.ranked(applications(), text, boosts, depths.applications);
  if (settings_.includeSystemSettings)
    catalogs.systemSettings = ranker_.ranked(systemSettings(), text, boosts, depths.systemSettings);
  if (settings_.includeSystemCommands) catalogs.commands = ranker_.ranked(commands(), text, boosts, depths.commands);
  catalogs.workflows = ranker_.ranked(workflowItems(), text, boosts, depths.workflows);
  catalogs.webSearches = ranker_.ranked(webSearchItems(), text, boosts, depths.webSearches);
  const bool wantsFiles = settings_.includeFiles;
  // The query is moved only here, after the text and the boosts were built from its term.
  return SearchResponse{std::move(query), {}, wantsFiles, {}, std::move(catalogs)};
}

SearchResponse SearchEngine::rankedResponse(ParsedQuery query) const {
  const int limit = maxResults();
  // Deep enough for the merge and for the launcher's longest section.
  const int depth = std::max(limit, SearchResponse::Catalogs::kLeastRows);
  SearchResponse response =
      rankedCatalogs(std::move(query), {depth, depth, depth, depth, SearchResponse::Catalogs::kWebRows});
  const SearchResponse::Catalogs& catalogs = *response.catalogs;

  // Copies the leading rows instead of moving them, since the full lists stay in the response.
  // With a limit of 4 the depth is 6, so the merge gets at most 4 rows of a catalog while 6 remain
  // for the sections.
  auto first = [&](const std::vector<RankedResult>& rows) {
    return std::vector<RankedResult>(rows.begin(), rows.begin() + std::min<std::ptrdiff_t>(std::ssize(rows), limit));
  };
  std::vector<RankedResult> results =
      Ranker::merge({first(catalogs.applications), first(catalogs.systemSettings), first(catalogs.commands),
                     first(catalogs.workflows), WebSearchSource::strongRows(catalogs.webSearches)},
                    limit);

  if (settings_.includeCalculator) {
    if (auto row = calculator_.row(response.query.term)) {
      // The calculation goes ahead of every ranked row and the list is cut again: with a limit of
      // 9 and 9 merged rows, the insertion makes 10 and the last one drops off.
      results.insert(results.begin(), std::move(*row));
      if (results.size() > static_cast<std::size_t>(limit)) results.resize(static_cast<std::size_t>(limit));
    }
  }
  response.results = std::move(results);
  return response;
}

}  // namespace vesk
