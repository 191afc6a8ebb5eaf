// The palette's columns in category order.
#include <gtest/gtest.h>

#include "workflow_editor/palette/palette_columns.hpp"

namespace vesk::testing {
namespace {

// Compares the palette's columns with a written-out table of titles and with the default kinds.
// The table fixes the order of columns and entries, while joining the columns again shows that no
// default is lost, repeated or altered.
TEST(NodePalette, ColumnsOfferEveryDefaultKindByCategoryInOrder) {
  const auto columns = paletteColumns();
  // Must stop the test on a mismatch, because the loop indexes `expected` with the positions of
  // `columns`.
  ASSERT_EQ(columns.size(), 3u);
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"Inputs", {"Keyword", "Hotkey", "Script Filter", "List Filter"}},
      {"Actions",
       {"Open URL", "Open File", "Show in Folder", "Run Script", "Copy to Clipboard", "Post Notification",
        "Large Type"}},
      {"Utilities", {"Set Variable", "Replace Query", "Condition"}},
  };
  std::vector<NodeKind> all;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    EXPECT_EQ(columns[i].title, expected[i].first);
    std::vector<std::string> titles;
    for (const auto& kind : columns[i].kinds) {
      titles.emplace_back(kind.title());
      EXPECT_EQ(kind.category(), columns[i].category);
      all.push_back(kind);
    }
    EXPECT_EQ(titles, expected[i].second);
  }
  EXPECT_EQ(all, NodeKind::defaults());  // defaults are in category order, fields unchanged
}

}  // namespace
}  // namespace vesk::testing
