/*
 * Moves the item in first and then prepares its texts from that member, which relies on item being
 * declared before titleText.
 */
#include "search/indexed_item.hpp"

#include <utility>

namespace vesk {

IndexedItem::IndexedItem(SearchItem source) : item(std::move(source)), titleText(item.title) {
  keywordTexts.reserve(item.keywords.size());
  for (const std::string& keyword : item.keywords) keywordTexts.emplace_back(keyword);
}

}  // namespace vesk
