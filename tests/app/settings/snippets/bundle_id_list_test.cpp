#include <gtest/gtest.h>

#include "settings/lists/list_edits.hpp"

namespace vesk {
namespace {

TEST(BundleIDList, RemovesOnlyWhileThePositionStillHoldsTheRowsId) {
  using List = std::vector<std::string>;
  struct Case {
    List list;
    std::size_t position;
    std::string id;
    List expected;
  };
  const Case cases[] = {
      {{"a", "b", "c"}, 1, "b", {"a", "c"}},
      {{"a", "c"}, 1, "b", {"a", "c"}},  // the list changed: another id there now
      {{"a"}, 3, "b", {"a"}},            // the position is gone
      {{}, 0, "a", {}},
  };
  for (const auto& c : cases) {
    List list = c.list;
    removeIfStillAt(list, c.position, c.id);
    EXPECT_EQ(list, c.expected) << c.position << " " << c.id;
  }
}

}  // namespace
}  // namespace vesk
