/*
 * Builds changed lists of searches without touching the stored one: both edits take the list by
 * value and hand the copy back for the caller to store.
 */
#include "settings/panes/web_searches/web_search_edits.hpp"

#include <algorithm>

#include "foundation/uuid.hpp"

namespace vesk {

WebSearch newWebSearch() {
  WebSearch search;
  search.id = newUUID();
  search.keyword = "new";
  search.name = "New Search";
  search.url = "https://example.com/search?q={query}";
  search.isEnabled = true;
  search.isFallback = false;
  return search;
}

std::optional<std::vector<WebSearch>> editingWebSearch(std::vector<WebSearch> list, const std::string& id,
                                                       const std::function<void(WebSearch&)>& edit) {
  auto found = std::find_if(list.begin(), list.end(), [&](const WebSearch& search) { return search.id == id; });
  // Nothing, rather than the unchanged list, lets the caller skip the write when the entry is
  // gone.
  if (found == list.end()) return std::nullopt;
  edit(*found);
  return list;
}

std::vector<WebSearch> removingWebSearches(std::vector<WebSearch> list, const std::string& id) {
  // An unknown id leaves the list as it was.
  std::erase_if(list, [&](const WebSearch& search) { return search.id == id; });
  return list;
}

}  // namespace vesk
