/*
 * Appends to and erases from the caller's vector in place, telling items apart by id rather than
 * by position.
 */
#include "workflow_editor/inspector/list_item_edits.hpp"

#include <algorithm>

#include "foundation/uuid.hpp"

namespace vesk {

void addListItem(std::vector<ListFilterItem>& items) { items.push_back(ListFilterItem{newUUID(), "New item", "", ""}); }

void removeListItems(std::vector<ListFilterItem>& items, const std::string& id) {
  std::erase_if(items, [&](const ListFilterItem& item) { return item.id == id; });
}

}  // namespace vesk
