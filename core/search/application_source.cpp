/*
 * Ranks catalog positions by use first and builds result rows only for those that survive the
 * limit.
 */
#include "search/application_source.hpp"

#include <algorithm>

namespace vesk {

std::vector<RankedResult> ApplicationSource::recent(const KnowledgeBase& knowledge, Date now, std::size_t limit) const {
  // Uses and places are sorted, and only the rows listed copy their items.
  struct Used {
    double uses;
    std::size_t index;
  };
  std::vector<Used> used;
  for (std::size_t i = 0; i < catalog_.size(); ++i) {
    // An application without uses is left out, so fewer than `limit` rows may come back.
    if (const double uses = knowledge.usage(catalog_[i].item.id, now); uses > 0) used.push_back({uses, i});
  }
  // Stable, so equally used applications keep their catalog order.
  std::stable_sort(used.begin(), used.end(), [](const Used& a, const Used& b) { return a.uses > b.uses; });
  if (used.size() > limit) used.resize(limit);
  std::vector<RankedResult> rows;
  rows.reserve(used.size());
  // The indexes stay valid because the catalog is not changed in between.
  for (const Used& application : used)
    rows.push_back(RankedResult{catalog_[application.index].item, application.uses, 0, 1.0, {}});
  return rows;
}

}  // namespace vesk
