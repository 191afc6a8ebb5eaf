// The node palette widget: clicks anywhere in an entry choose its default kind once, and the
// hover fill follows the pointer.
#include <QTest>

#include <gtest/gtest.h>

#include "platform/testing/recording_symbol_icons.hpp"
#include "workflow_editor/palette/node_palette.hpp"
#include "workflow_editor/palette/palette_item.hpp"

namespace vesk::testing {
namespace {

struct PaletteFixture {
  RecordingSymbolIcons symbols;
  std::vector<NodeKind> added;
  NodePalette palette{symbols, [this](const NodeKind& kind) { added.push_back(kind); }};

  PaletteFixture() {
    palette.adjustSize();
    palette.show();
  }
  PaletteItem* item(std::string_view title) {
    for (auto* item : palette.items())
      if (item->kind().title() == title) return item;
    return nullptr;
  }
};

TEST(NodePalette, AClickRightOfATitleChoosesTheDefaultKindOnce) {
  PaletteFixture f;
  ASSERT_EQ(f.palette.items().size(), 14u);
  struct Case {
    std::string_view title;
    NodeKind expected;
  };
  const std::vector<Case> cases = {
      {"Condition", NodeKind::defaults()[13]},
      {"Run Script", NodeKind::defaults()[7]},
      {"Keyword", NodeKind::defaults()[0]},
  };
  for (const auto& c : cases) {
    auto* item = f.item(c.title);
    ASSERT_TRUE(item);
    f.added.clear();
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(item->width() - 3, item->height() - 2));
    ASSERT_EQ(f.added.size(), 1u) << c.title;
    EXPECT_EQ(f.added[0], c.expected);
  }
  EXPECT_EQ(f.palette.width(), 470);
}

TEST(NodePalette, ColumnsStartAtTheTopAndHoverFollowsThePointer) {
  PaletteFixture f;
  EXPECT_EQ(f.item("Keyword")->mapTo(&f.palette, QPoint()).y(), f.item("Open URL")->mapTo(&f.palette, QPoint()).y());
  EXPECT_EQ(f.item("Set Variable")->mapTo(&f.palette, QPoint()).y(), f.item("Open URL")->mapTo(&f.palette, QPoint()).y());
  for (auto* item : f.palette.items()) EXPECT_FALSE(item->hovering());
  auto* item = f.item("Hotkey");
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), item->mapToGlobal(QPointF(5, 5)));
  QApplication::sendEvent(item, &enter);
  EXPECT_TRUE(item->hovering());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(item, &leave);
  EXPECT_FALSE(item->hovering());
}

}  // namespace
}  // namespace vesk::testing
