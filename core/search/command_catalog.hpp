#pragma once
#include <vector>

#include "search/indexed_item.hpp"

namespace vesk {

// The command rows the search engine starts with: the ten system commands in order, then
// the rows that lead into the clipboard and snippet modes.
std::vector<IndexedItem> commandCatalog();

}  // namespace vesk
