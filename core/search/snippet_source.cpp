/*
 * Keeps the snippets of all collections in one flat catalog, with each collection remembered as a
 * range of it. A search by keyword ranks the whole catalog into one list, while the sections rank
 * each range by itself. Both list the rows in stored order when there is nothing to match. set()
 * rebuilds the catalog and the ranges together, as the ranges are only valid for the catalog they
 * were taken from.
 */
#include "search/snippet_source.hpp"

#include <algorithm>

#include "foundation/text.hpp"
#include "search/listed_row.hpp"

namespace vesk {
namespace {

// Caps the ranked rows of one collection; with an empty term sections() lists all of them.
constexpr int kSnippetGroupLimit = 50;

}  // namespace

void SnippetSource::set(const std::vector<SnippetCollection>& collections) {
  items_ = ItemCatalog();
  groups_.clear();
  std::size_t most = 0;
  for (const SnippetCollection& collection : collections) most += collection.snippets.size();
  items_.reserve(most);
  // Rows are moved in one collection at a time: a large store is never held twice here.
  for (const SnippetCollection& collection : collections) {
    std::vector<SearchItem> rows = CatalogRows::snippets(collection);
    if (rows.empty()) continue;
    // Must come before the rows are pushed: the catalog's size at this point is the index of the
    // group's first row. Collections of 3 and 2 rows give the ranges 0 to 2 and 3 to 4.
    groups_.push_back(SnippetGroup{collection.name, items_.size(), rows.size()});
    for (SearchItem& row : rows) items_.push_back(std::move(row));
  }
}

void SnippetSource::setKeyword(std::string keyword) {
  keyword_ = std::move(keyword);
  lowercasedKeyword_ = text::lowercased(keyword_);
}

std::vector<RankedResult> SnippetSource::results(const Ranker& ranker, const std::string& argument,
                                                 const LearnedBoosts& boosts, int limit) const {
  if (text::trimmedSpacesAndTabs(argument).empty()) {
    std::vector<RankedResult> rows;
    // A negative limit is raised to 0 before the cast, which would otherwise turn it into a huge
    // count.
    const std::size_t count = std::min(items_.size(), static_cast<std::size_t>(std::max(limit, 0)));
    for (std::size_t i = 0; i < count; ++i) rows.push_back(listedRow(items_[i].item));
    return rows;
  }
  return ranker.ranked(items_, QueryText(argument), boosts, limit);
}

std::vector<ResultSection> SnippetSource::sections(const Ranker& ranker, std::string_view term) const {
  std::vector<ResultSection> sections;
  const QueryText query(term);
  for (const SnippetGroup& group : groups_) {
    std::vector<RankedResult> rows;
    if (term.empty()) {
      for (std::size_t i = 0; i < group.count; ++i) rows.push_back(listedRow(items_[group.first + i].item));
    } else {
      // Learned picks play no part in the snippet mode.
      rows = ranker.ranked(items_, group.first, group.count, query, {}, kSnippetGroupLimit);
    }
    if (rows.empty()) continue;
    const std::string hint = rows.size() == 1 ? "1 snippet" : std::to_string(rows.size()) + " snippets";
    sections.push_back(ResultSection{group.name, hint, std::move(rows)});
  }
  // The answer is never empty: when no group has a row, one section with an information row stands
  // in.
  if (sections.empty())
    sections.push_back(
        ResultSection{"Snippets", std::nullopt, {RankedResult::info("snip-none", "No snippets match", "text.quote")}});
  return sections;
}

}  // namespace vesk
