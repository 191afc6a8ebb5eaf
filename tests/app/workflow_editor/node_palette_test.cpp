// The node palette widget: clicks anywhere in an entry choose its default kind once, and the
// hover fill follows the pointer.
#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/testing/recording_symbol_icons.hpp"
#include "ui/kit_paint.hpp"
#include "ui/settings_tokens.hpp"
#include "workflow_editor/palette/node_palette.hpp"
#include "workflow_editor/palette/palette_item.hpp"

namespace vesk::testing {
namespace {

// Drives a shown NodePalette with synthetic mouse, enter and leave events and checks what it
// reports, how it is laid out and what it paints. A click on an entry travels through the
// palette's callback into `added`, which the tests compare with `NodeKind::defaults()`. Entries
// are looked up by title, so a changed title makes the lookup return null. The hover tests send
// the pointer events themselves and read either the entry's flag or its pixels. A new fixture per
// test keeps the hover state and the recorded kinds apart.
struct PaletteFixture {
  RecordingSymbolIcons symbols;
  std::vector<NodeKind> added;
  // Declared last because its constructor is given `symbols` and its callback writes to `added`;
  // members are destroyed in reverse order, so the palette goes before both.
  NodePalette palette{symbols, [this](const NodeKind& kind) { added.push_back(kind); }};

  PaletteFixture() {
    palette.adjustSize();
    palette.show();
  }
  // Gives null when no entry has the title. Only the click test checks for that; the others use
  // the result directly.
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
  // The numbers are positions in the default list, which runs inputs, actions, utilities: Keyword
  // is 0, Run Script is 7 after four inputs and three actions, and Condition is 13, the last of
  // 14.
  const std::vector<Case> cases = {
      {"Condition", NodeKind::defaults()[13]},
      {"Run Script", NodeKind::defaults()[7]},
      {"Keyword", NodeKind::defaults()[0]},
  };
  for (const auto& c : cases) {
    auto* item = f.item(c.title);
    ASSERT_TRUE(item);
    // Emptied for each case, so that a size of 1 below means this click reported exactly one kind.
    f.added.clear();
    // Three points from the right edge and two from the bottom, so the click lands in the entry
    // but off its tile and title.
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(item->width() - 3, item->height() - 2));
    ASSERT_EQ(f.added.size(), 1u) << c.title;
    EXPECT_EQ(f.added[0], c.expected);
  }
  EXPECT_EQ(f.palette.width(), 470);
}

TEST(NodePalette, EveryTitleFitsItsEntryWhole) {
  PaletteFixture f;
  const QFontMetricsF metrics(kitFont(12.5));
  // The title's room: the entry less its 6-point insets, the 20-point tile and the 7-point gap.
  for (auto* item : f.palette.items())
    EXPECT_GE(item->width() - 39, metrics.horizontalAdvance(QString::fromUtf8(item->kind().title().data())))
        << item->kind().title();
}

TEST(NodePalette, ColumnsStartAtTheTopAndHoverFollowsThePointer) {
  PaletteFixture f;
  // Mapped into the palette's coordinates, because an entry's own y is relative to its parent and
  // would not compare across columns.
  EXPECT_EQ(f.item("Keyword")->mapTo(&f.palette, QPoint()).y(), f.item("Open URL")->mapTo(&f.palette, QPoint()).y());
  EXPECT_EQ(f.item("Set Variable")->mapTo(&f.palette, QPoint()).y(),
            f.item("Open URL")->mapTo(&f.palette, QPoint()).y());
  for (auto* item : f.palette.items()) EXPECT_FALSE(item->hovering());
  auto* item = f.item("Hotkey");
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), item->mapToGlobal(QPointF(5, 5)));
  QApplication::sendEvent(item, &enter);
  EXPECT_TRUE(item->hovering());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(item, &leave);
  EXPECT_FALSE(item->hovering());
}

// The entry drawn over white, without its window's background.
QImage drawn(PaletteItem& item) {
  QImage image(item.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  // `DrawChildren` alone leaves out `DrawWindowBackground`, so a pixel the entry does not paint
  // keeps the white fill.
  item.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

TEST(NodePalette, APointedAtEntryIsFilledWithTheFieldColourRightUpToItsEdge) {
  PaletteFixture f;
  auto* item = f.item("Hotkey");
  const QPoint emptySpace(item->width() - 4, item->height() / 2);  // right of the title
  EXPECT_EQ(drawn(*item).pixelColor(emptySpace), QColor(Qt::white));
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), item->mapToGlobal(QPointF(5, 5)));
  QApplication::sendEvent(item, &enter);
  // The light field colour is black at 4.5 %.
  const QColor expected = mixedColour(Qt::white, Qt::black, SettingsTokens::light().field.alphaF());
  const QColor hovered = drawn(*item).pixelColor(emptySpace);
  // One step of tolerance per channel absorbs rounding when the translucent fill is blended into a
  // premultiplied image.
  EXPECT_NEAR(hovered.red(), expected.red(), 1);
  EXPECT_NEAR(hovered.blue(), expected.blue(), 1);
  EXPECT_NE(hovered, QColor(Qt::white));
  // Only the pointed-at entry is filled.
  EXPECT_EQ(drawn(*f.item("Keyword")).pixelColor(emptySpace), QColor(Qt::white));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(item, &leave);
  EXPECT_EQ(drawn(*item).pixelColor(emptySpace), QColor(Qt::white));
}

}  // namespace
}  // namespace vesk::testing
