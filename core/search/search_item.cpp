/*
 * Folds every field that equality compares into one hash, so equal items hash alike; a field added
 * to the item belongs here too.
 */
#include "search/search_item.hpp"

#include <string_view>

#include "foundation/hash_combine.hpp"

namespace vesk {

std::size_t hashValue(const SearchItem& item) {
  std::size_t seed = 0;
  hashCombine(seed, item.id);
  hashCombine(seed, item.title);
  hashCombine(seed, item.subtitle);
  hashCombine(seed, rawValue(item.kind));
  hashCombine(seed, item.path);
  hashCombine(seed, item.argument);
  // The count goes in before the keywords, so the list's length counts as well as its contents.
  hashCombine(seed, item.keywords.size());
  for (const std::string& keyword : item.keywords) hashCombine(seed, keyword);
  hashCombine(seed, item.autocomplete);
  hashCombine(seed, item.symbolName);
  hashCombine(seed, item.isValid);
  return seed;
}

}  // namespace vesk
