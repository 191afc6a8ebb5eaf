// Adding and removing a list filter's items.
#include <gtest/gtest.h>

#include "support/uuid_form.hpp"
#include "workflow_editor/inspector/list_item_edits.hpp"

namespace vesk {
namespace {

// The list starts with one item so the test can tell appending from inserting: "A" must still be
// at index 0 after two additions. The new ids must differ from each other, because removal works
// by id and would otherwise take both items.
TEST(ListItemsEditorEdits, AddAppendsNewItemsWithTheirOwnIds) {
  std::vector<ListFilterItem> items{{"A", "first", "", ""}};
  addListItem(items);
  addListItem(items);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].id, "A");
  for (std::size_t i : {1u, 2u}) {
    EXPECT_EQ(items[i].title, "New item");
    EXPECT_EQ(items[i].subtitle, "");
    EXPECT_EQ(items[i].argument, "");
    EXPECT_TRUE(testing::isUpperCaseUUID(items[i].id)) << items[i].id;
  }
  EXPECT_NE(items[1].id, items[2].id);
}

// The id "a" stands at indexes 0 and 2, so a removal that stopped at the first match would leave
// "3" behind. An id that no item has leaves the list as it is.
TEST(ListItemsEditorEdits, RemoveTakesEveryItemWithTheIdAndKeepsTheOrder) {
  std::vector<ListFilterItem> items{{"a", "1", "", ""}, {"b", "2", "", ""}, {"a", "3", "", ""}, {"c", "4", "", ""}};
  removeListItems(items, "a");
  EXPECT_EQ(items, (std::vector<ListFilterItem>{{"b", "2", "", ""}, {"c", "4", "", ""}}));
  removeListItems(items, "gone");
  EXPECT_EQ(items.size(), 2u);
}

}  // namespace
}  // namespace vesk
