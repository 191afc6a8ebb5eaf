/*
 * Holds the configured web searches and picks from them for the launcher: by keyword, by match
 * score, as a fallback or for the Google mode. set must run first and replaces everything at once.
 * Disabled searches stay in the list but get no catalog row and are passed over, except in the
 * Google mode.
 */
#include "search/web_search_source.hpp"

#include <algorithm>

#include "foundation/text.hpp"
#include "search/catalog_rows.hpp"
#include "search/listed_row.hpp"

namespace vesk {
namespace {

constexpr double kLeastWebMatch = 0.9;

}  // namespace

// keywords_ runs parallel to searches_, disabled ones included, while items_ skips those, so an
// index into items_ does not fit the other two. Pointers from forKeyword do not outlive the next
// call.
void WebSearchSource::set(const std::vector<WebSearch>& searches, bool showFallbacks) {
  searches_ = searches;
  showFallbacks_ = showFallbacks;
  items_ = ItemCatalog();
  keywords_.clear();
  for (const WebSearch& search : searches_) {
    keywords_.push_back(text::lowercased(search.keyword));
    if (search.isEnabled) items_.push_back(CatalogRows::webSearch(search));
  }
}

const WebSearch* WebSearchSource::forKeyword(std::string_view lowercased) const {
  for (std::size_t i = 0; i < searches_.size(); ++i)
    if (searches_[i].isEnabled && keywords_[i] == lowercased) return &searches_[i];
  return nullptr;
}

// Keeps the order of the rows; a score of exactly 0.9 stays.
std::vector<RankedResult> WebSearchSource::strongRows(std::vector<RankedResult> rows) {
  std::erase_if(rows, [](const RankedResult& row) { return row.matchScore < kLeastWebMatch; });
  return rows;
}

// The limit goes to the ranker before weak rows are dropped, so fewer than `limit` may come back.
std::vector<RankedResult> WebSearchSource::strongMatches(const Ranker& ranker, const QueryText& query,
                                                         const LearnedBoosts& boosts, int limit) const {
  return strongRows(ranker.ranked(items_, query, boosts, limit));
}

std::optional<ResultSection> WebSearchSource::fallbackSection(std::string_view term, std::vector<RankedResult> results,
                                                              bool nothingElse) const {
  ResultSection section{nothingElse ? "No matches \u2014 search the web" : "Search the Web", std::nullopt,
                        std::move(results)};
  // With fallbacks switched off only the given rows (web searches the text matched) remain.
  if (!showFallbacks_) {
    if (section.results.empty()) return std::nullopt;
    return section;
  }
  // With nothing else to show, the enabled fallbacks are all offered: Google, DuckDuckGo and
  // Wikipedia among the built-in searches. Otherwise one row is enough, Google with the built-in
  // ones.
  if (nothingElse) {
    for (const WebSearch& search : searches_)
      if (search.isEnabled && search.isFallback) section.results.push_back(listedRow(search.item(term)));
    return section;
  }
  auto fallback = std::find_if(searches_.begin(), searches_.end(),
                               [](const WebSearch& search) { return search.isEnabled && search.isFallback; });
  // No enabled search is marked as a fallback, so the first enabled one stands in.
  if (fallback == searches_.end())
    fallback =
        std::find_if(searches_.begin(), searches_.end(), [](const WebSearch& search) { return search.isEnabled; });
  if (fallback != searches_.end()) section.results.push_back(listedRow(fallback->item(term)));
  return section;
}

ResultSection WebSearchSource::modeSection(const std::string& trimmed) const {
  auto google =
      std::find_if(searches_.begin(), searches_.end(), [](const WebSearch& search) { return search.id == "google"; });
  // Both sides are existing objects, so the reference binds without a copy.
  const WebSearch& search = google != searches_.end() ? *google : WebSearch::defaults().front();
  return ResultSection{search.name, std::nullopt, {listedRow(search.item(trimmed))}};
}

}  // namespace vesk
