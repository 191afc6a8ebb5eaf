#include "search/search_item.hpp"

#include <functional>
#include <string_view>

namespace vesk {

namespace {

// Mixes one more value into a running hash (the 64-bit golden-ratio combine).
void combine(std::size_t& seed, std::size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

void combineText(std::size_t& seed, std::string_view text) {
  combine(seed, std::hash<std::string_view>{}(text));
}

// An absent text and a present one hash differently, also when the present one is empty.
void combineOptional(std::size_t& seed, const std::optional<std::string>& text) {
  combine(seed, text.has_value() ? 1 : 0);
  if (text) combineText(seed, *text);
}

}  // namespace

std::size_t hashValue(const SearchItem& item) {
  std::size_t seed = 0;
  combineText(seed, item.id);
  combineText(seed, item.title);
  combineText(seed, item.subtitle);
  combineText(seed, rawValue(item.kind));
  combineOptional(seed, item.path);
  combineOptional(seed, item.argument);
  combine(seed, item.keywords.size());
  for (const std::string& keyword : item.keywords) combineText(seed, keyword);
  combineOptional(seed, item.autocomplete);
  combineOptional(seed, item.symbolName);
  combine(seed, item.isValid ? 1 : 0);
  return seed;
}

}  // namespace vesk
