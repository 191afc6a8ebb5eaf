#pragma once
// The edits of the Web Searches pane over the settings' list of searches, addressed by id:
// an edit lands on the first entry with the id, or nowhere once it is gone; a delete takes
// out every entry with the id. Pure (a new entry draws a random id); any thread.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "search/web_search.hpp"

namespace vesk {

// The entry "Add Search" appends: "new" / "New Search" with an example address, a fresh
// upper-case UUID, enabled and not a fallback.
WebSearch newWebSearch();
// The list with `edit` applied to the first entry whose id is `id`; nothing when none has it.
std::optional<std::vector<WebSearch>> editingWebSearch(std::vector<WebSearch> list, const std::string& id,
                                                       const std::function<void(WebSearch&)>& edit);
std::vector<WebSearch> removingWebSearches(std::vector<WebSearch> list, const std::string& id);

}  // namespace vesk
