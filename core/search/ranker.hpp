#pragma once
// Turns indexed items and the typed query into ranked results: the best fuzzy match of
// title and keywords, plus the learned boost and a small bonus by kind. Also the one order
// in which ranked results are listed, and the merging of several result lists. A catalog
// large enough is scored on several processors side by side.
#include <optional>
#include <vector>

#include "search/fuzzy_matcher.hpp"
#include "search/indexed_item.hpp"
#include "search/item_catalog.hpp"
#include "search/item_kind.hpp"
#include "search/knowledge_base.hpp"
#include "search/ranked_result.hpp"

namespace vesk {

struct Ranker {
  // The values the search engine ranks with.
  double learningWeight = 0.9;     // factor of the learned boost in the score
  double minimumMatchScore = 0.2;  // weakest match listed without a learned boost

  static double kindBonus(ItemKind kind);

  // The item's result, or nothing when it does not match or matches too weakly to be
  // listed without having been picked before.
  std::optional<RankedResult> score(const IndexedItem& item, const QueryText& query, const LearnedBoosts& boosts) const;
  std::optional<RankedResult> score(const ItemCatalog& catalog, const ItemCatalog::Row& row, const QueryText& query,
                                    const LearnedBoosts& boosts) const;
  // The best `limit` listed items in result order; nothing for an empty query.
  std::vector<RankedResult> ranked(const std::vector<IndexedItem>& items, const QueryText& query,
                                   const LearnedBoosts& boosts, int limit) const;
  std::vector<RankedResult> ranked(const ItemCatalog& items, const QueryText& query, const LearnedBoosts& boosts,
                                   int limit) const;
  // The same over `count` rows of the catalog from `first` on.
  std::vector<RankedResult> ranked(const ItemCatalog& items, std::size_t first, std::size_t count,
                                   const QueryText& query, const LearnedBoosts& boosts, int limit) const;

  // Result order: higher score, then shorter title, then lowercased title, then id.
  static bool areInIncreasingOrder(const RankedResult& a, const RankedResult& b);
  // One result per item id (the first seen, unless a later one scores strictly higher),
  // in result order, at most `limit`. A negative limit gives nothing.
  static std::vector<RankedResult> merge(const std::vector<std::vector<RankedResult>>& lists, int limit);
  // The first `limit` results in result order. A negative limit gives nothing.
  static std::vector<RankedResult> sorted(std::vector<RankedResult> results, int limit);

  bool operator==(const Ranker&) const = default;
};

}  // namespace vesk
