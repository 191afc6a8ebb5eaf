#pragma once
// The installed applications as the launcher searches them: their catalog, and the most used
// ones the empty field lists. Main thread only, as the engine that holds it.
#include <cstddef>
#include <vector>

#include "foundation/date.hpp"
#include "search/item_catalog.hpp"
#include "search/knowledge_base.hpp"
#include "search/ranked_result.hpp"

namespace vesk {

class ApplicationSource {
 public:
  const ItemCatalog& catalog() const { return catalog_; }
  void set(const std::vector<SearchItem>& items) { catalog_ = ItemCatalog(items); }

  // The most used applications as of `now`, most used first, each scored by its uses.
  std::vector<RankedResult> recent(const KnowledgeBase& knowledge, Date now, std::size_t limit) const;

 private:
  ItemCatalog catalog_;
};

}  // namespace vesk
