/*
 * Fills rows and prepared texts in step: a row's title is added first and its keywords directly
 * after it, so its texts run from its own title index up to the next row's.
 */
#include "search/item_catalog.hpp"

#include <utility>

namespace vesk {

ItemCatalog::ItemCatalog(const std::vector<SearchItem>& items) {
  reserve(items.size());
  for (const SearchItem& item : items) push_back(item);
}

ItemCatalog::ItemCatalog(const std::vector<IndexedItem>& items) {
  reserve(items.size());
  for (const IndexedItem& indexed : items) {
    rows_.push_back(Row{indexed.item, static_cast<std::uint32_t>(texts_.add(indexed.titleText.view()))});
    firstTexts_.push_back(rows_.back().title);
    for (const MatchText& keyword : indexed.keywordTexts) texts_.add(keyword.view());
  }
}

void ItemCatalog::push_back(SearchItem item) {
  // The texts are taken before the item is moved into its row, since the move may empty its
  // strings.
  const auto title = static_cast<std::uint32_t>(texts_.add(item.title));
  for (const std::string& keyword : item.keywords) texts_.add(keyword);
  rows_.push_back(Row{std::move(item), title});
  firstTexts_.push_back(title);
}

}  // namespace vesk
