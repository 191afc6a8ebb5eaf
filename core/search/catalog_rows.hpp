#pragma once
// The launcher rows the search engine makes from the records it is handed: web searches,
// clipboard entries, workflow launcher entries and snippets.
#include <string>
#include <vector>

#include "content/clipboard_item.hpp"
#include "content/snippet.hpp"
#include "search/indexed_item.hpp"
#include "search/item_catalog.hpp"
#include "search/search_item.hpp"
#include "search/web_search.hpp"
#include "workflows/workflow_entry.hpp"

namespace vesk {

// A clipboard entry with its prepared launcher row.
struct IndexedClipboardItem {
  ClipboardItem item;
  IndexedItem indexed;
  bool operator==(const IndexedClipboardItem&) const = default;
};

// The rows of one snippet collection, named after it: `count` rows of the engine's one
// snippet catalog from `first` on, so that each snippet's row is held once.
struct SnippetGroup {
  std::string name;
  std::size_t first = 0;
  std::size_t count = 0;
  bool operator==(const SnippetGroup&) const = default;
};

namespace CatalogRows {

// The search's row for an empty query, found by its keyword alone.
SearchItem webSearch(const WebSearch& search);
// Titled with the first 300 characters of the text, line feeds as spaces.
SearchItem clipboard(const ClipboardItem& entry);
SearchItem workflow(const WorkflowEntry& entry);
// One row per enabled snippet; none for a disabled collection.
std::vector<SearchItem> snippets(const SnippetCollection& collection);

}  // namespace CatalogRows
}  // namespace vesk
