#pragma once
// The list filter editor's two changes to its items: appending a new item and removing by
// id. Pure; any thread.
#include <string>
#include <vector>

#include "workflows/node_kind.hpp"

namespace vesk {

// Appends an item titled "New item" with a fresh id and empty subtitle and argument.
void addListItem(std::vector<ListFilterItem>& items);
// Removes every item with that id (a hand-edited file may repeat one); the rest keep their order.
void removeListItems(std::vector<ListFilterItem>& items, const std::string& id);

}  // namespace vesk
