#pragma once
#include <vector>

#include "search/fuzzy_matcher.hpp"
#include "search/search_item.hpp"

namespace vesk {

// A SearchItem prepared once for matching: its title and keywords folded.
struct IndexedItem {
  SearchItem item;
  MatchText titleText;
  std::vector<MatchText> keywordTexts;

  IndexedItem() = default;
  explicit IndexedItem(SearchItem item);
  bool operator==(const IndexedItem&) const = default;
};

}  // namespace vesk
