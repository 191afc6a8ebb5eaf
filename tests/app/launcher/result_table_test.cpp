// The result table: line heights, icon sizes, how a result row is configured (highlights,
// dimming, label) and laid out, headers, and the selection that redraws only two lines.
#include <cmath>
#include <limits>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "app/launcher/launcher_fixture.hpp"
#include "launcher/views/result_cell.hpp"
#include "launcher/views/results_table_view.hpp"
#include "launcher/views/search_field.hpp"

namespace vesk::testing {
namespace {

using launcher::ListRow;
using launcher::Row;

Row rowOf(std::string title, ItemKind kind = ItemKind::application, bool valid = true) {
  Row row;
  // The id is built before the title is moved from on the next line; in the other order it would
  // read a moved-from string.
  row.result.item.id = "app:" + title;
  row.result.item.title = std::move(title);
  row.result.item.kind = kind;
  row.result.item.isValid = valid;
  return row;
}

TEST(ResultTable, LineHeightsFollowTheThemeWithAFloorOf32AndHeadersOf28) {
  const ListRow header = ListRow::header("Applications");
  const ListRow item = ListRow::item(rowOf("Safari"));
  struct Case {
    double rowHeight;
    double expected;
  };
  // NaN is a case of its own because it compares false with every number: std::max(32.0, NaN)
  // gives 32, but std::max(NaN, 32.0) gives NaN, so the order of the arguments in such a floor
  // matters.
  for (auto [rowHeight, expected] :
       {Case{28, 32}, Case{32, 32}, Case{56, 56}, Case{std::numeric_limits<double>::quiet_NaN(), 32}}) {
    const Theme theme = themeWith(rowHeight, 24);
    EXPECT_EQ(lineHeight(&item, theme), expected) << rowHeight;
    EXPECT_EQ(lineHeight(nullptr, theme), expected) << "outside the lines";
    // Headers ignore the theme: with rows of 56 they are still 28 high.
    EXPECT_EQ(lineHeight(&header, theme), 28);
  }
}

TEST(ResultTable, IconSizeFollowsRowHeightAndTemplatesStopAt20) {
  IconFixture fixture;
  struct Case {
    double rowHeight, iconSize, expected, expectedTemplate;
  };
  // The sizes fit the smaller of the theme's icon size and the row height less 8: min(30, 32 - 8)
  // = 24, min(40, 40 - 8) = 32, min(28, 64 - 8) = 28. Template images are then held to 20, which
  // leaves the 16 of the last case as it is.
  for (auto c : {Case{32, 30, 24, 20}, Case{40, 40, 32, 20}, Case{64, 28, 28, 20}, Case{64, 16, 16, 16}}) {
    const LauncherStyle style = styleOf(themeWith(c.rowHeight, c.iconSize));
    EXPECT_EQ(resultIconSize(style.theme), c.expected);
    const SearchItem item = rowOf("Notes").result.item;
    // The image is 8 by 8 while the cell's icon is up to 32, so the size has to come from the
    // theme and not from the picture's pixels.
    LauncherIcon picture{QImage(8, 8, QImage::Format_ARGB32), false};
    EXPECT_EQ(configureResultCell(item, {}, {}, false, style, picture).iconSize, c.expected);
    EXPECT_EQ(
        configureResultCell(item, {}, {}, false, style, fixture.icons.symbolImage("gearshape", c.expected)).iconSize,
        c.expectedTemplate);
  }
}

TEST(ResultTable, InvalidItemsDimTheirIconButNotActionsOrTitles) {
  const LauncherStyle style = styleOf(BuiltInThemes::midnight());
  EXPECT_EQ(configureResultCell(rowOf("x", ItemKind::file, false).result.item, {}, {}, false, style, {}).iconOpacity,
            0.7);
  EXPECT_EQ(configureResultCell(rowOf("x", ItemKind::action, false).result.item, {}, {}, false, style, {}).iconOpacity,
            1.0);
  auto valid = configureResultCell(rowOf("x", ItemKind::file, true).result.item, {}, {}, false, style, {});
  EXPECT_EQ(valid.iconOpacity, 1.0);
  // The item differs from the valid one in isValid alone, so a title colour that depended on
  // validity would show up here.
  auto invalid = configureResultCell(rowOf("x", ItemKind::file, false).result.item, {}, {}, false, style, {});
  EXPECT_EQ(invalid.titleColour, valid.titleColour);
}

TEST(ResultTable, HighlightIndicesCountCharactersAndBecomeUtf16Ranges) {
  struct Case {
    const char* title;
    std::vector<std::uint32_t> indices;
    std::vector<TextRange> ranges;
  };
  // A range is a start and a length in UTF-16 units, as QString counts. In the second case the
  // emoji is character 0 (units 0 and 1), the space character 1 (unit 2) and "M" character 2 (unit
  // 3), hence {3, 1}. The family is three emoji of two units and two joiners of one, 3 * 2 + 2 =
  // 8, so the space is unit 8 and "X" unit 9.
  const std::vector<Case> cases{
      {"Photo Booth", {0, 6}, {{0, 1}, {6, 1}}},
      {"\xF0\x9F\x98\x80 Mail", {2}, {{3, 1}}},  // one emoji, two UTF-16 units
      // A family emoji is one character of eight units.
      {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7 X", {0, 2}, {{0, 8}, {9, 1}}},
      {"Cafe\xCC\x81 Bar", {3, 5}, {{3, 2}, {6, 1}}},  // e + combining accent is one character
      {"Mail", {1, 9, 40}, {{1, 1}}},                  // past the end: ignored
      {"Mail", {}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(highlightRanges(QString::fromUtf8(c.title), c.indices), c.ranges) << c.title;
}

TEST(ResultTable, ResultCellTakesHighlightColoursSelectionTitleAndOneLineTitle) {
  const LauncherStyle style = styleOf(BuiltInThemes::paper());
  Row row = rowOf("Photo\nBooth");
  // The line break becomes one space, so the indices keep their meaning: "B" is character 6 before
  // and after.
  auto cell = configureResultCell(row.result.item, {0, 6}, std::string("App"), false, style, {});
  EXPECT_EQ(cell.title, "Photo Booth");
  EXPECT_EQ(cell.highlights, (std::vector<TextRange>{{0, 1}, {6, 1}}));
  EXPECT_EQ(cell.highlightColour, toQColor(style.palette.highlight));
  EXPECT_EQ(cell.titleColour, toQColor(style.palette.title));
  EXPECT_EQ(cell.highlightFont, style.font(style.theme.titleFontSize, QFont::DemiBold));
  EXPECT_EQ(cell.titleFont, style.font(style.theme.titleFontSize, QFont::Normal));
  EXPECT_EQ(cell.label, "App");
  EXPECT_EQ(cell.labelColour, toQColor(style.palette.shortcut));
  auto selected = configureResultCell(row.result.item, {}, std::nullopt, true, style, {});
  EXPECT_EQ(selected.titleColour, toQColor(style.palette.selectionTitle));
  EXPECT_TRUE(selected.label.isEmpty());
}

TEST(ResultTable, LayoutCutsLongLabelsAt120AndGivesTheTitleTheRoomOfAMissingLabel) {
  const LauncherStyle style = styleOf(BuiltInThemes::graphite());
  const SearchItem item = rowOf("Notes").result.item;
  const QSizeF size(500, 40);

  // The icon is 24 wide from 16 and centred in the height, (40 - 24) / 2 = 8; its place is kept
  // though no picture was given. The title starts 10 after it, at 50.
  auto noLabel = layoutResultCell(configureResultCell(item, {}, std::nullopt, false, style, {}), size);
  EXPECT_EQ(noLabel.label.width(), 0);
  EXPECT_EQ(noLabel.title.right(), 500 - 18);
  EXPECT_EQ(noLabel.title.left(), 16 + 24 + 10);
  EXPECT_EQ(noLabel.icon, QRectF(16, 8, 24, 24));

  // The label ends at 482 and is cut to 120, so it starts at 362 and the title ends at 352.
  auto longLabel = layoutResultCell(configureResultCell(item, {}, std::string(200, 'w'), false, style, {}), size);
  EXPECT_EQ(longLabel.label.width(), 120);
  EXPECT_EQ(longLabel.label.right(), 500 - 18);
  EXPECT_EQ(longLabel.title.right(), longLabel.label.left() - 10);

  auto shortLabel = layoutResultCell(configureResultCell(item, {}, std::string("App"), false, style, {}), size);
  EXPECT_GT(shortLabel.label.width(), 10);
  EXPECT_LT(shortLabel.label.width(), 60);

  // Between the title's start at 50 and the right margin at 82 only 32 points are left, less than
  // the long label and its gap want; a plain subtraction would make the title's width negative.
  auto narrow =
      layoutResultCell(configureResultCell(item, {}, std::string(200, 'w'), false, style, {}), QSizeF(100, 40));
  EXPECT_EQ(narrow.title.width(), 0) << "never below zero";
}

TEST(ResultTable, HeadersHideAMissingHintAndKeepTheTitleOff38PointsFromTheEdge) {
  const LauncherStyle style = styleOf(BuiltInThemes::graphite());
  auto plain = configureHeaderCell("Applications", std::nullopt, style);
  EXPECT_TRUE(plain.hintHidden);
  EXPECT_EQ(plain.colour, toQColor(style.palette.shortcut));
  // QFont keeps letter spacing in steps of 1/64, so 0.22 comes back as 14/64 = 0.21875 and an
  // exact comparison would fail.
  EXPECT_NEAR(plain.titleFont.letterSpacing(), 0.22, 1.0 / 64);

  auto hinted = configureHeaderCell(std::string(300, 'A'), std::string("Ctrl+1"), style);
  EXPECT_FALSE(hinted.hintHidden);
  // The long title takes 20 to 382 and pushes the hint to 392 with no width: a hint can be
  // squeezed to nothing without being marked hidden.
  auto layout = layoutHeaderCell(hinted, QSizeF(400, 28));
  EXPECT_EQ(layout.title.left(), 20);
  EXPECT_EQ(layout.title.width(), 400 - 38);
  EXPECT_EQ(layout.hint.left(), layout.title.right() + 10);
  EXPECT_EQ(layout.hint.width(), 0);
  EXPECT_EQ(layout.title.bottom(), 28 - 4);
}

class ResultsModelTest : public ::testing::Test {
 protected:
  ResultsModel model{styleOf(BuiltInThemes::graphite())};
  void SetUp() override {
    model.setLines({ListRow::header("Applications"), ListRow::item(rowOf("Safari")), ListRow::item(rowOf("Notes")),
                    ListRow::header("Files"), ListRow::item(rowOf("todo.txt", ItemKind::file))},
                   1);
  }
};

TEST_F(ResultsModelTest, ASelectionChangeRedrawsExactlyTheTwoRowsInvolved) {
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
  ASSERT_TRUE(model.select(4));
  EXPECT_EQ(model.selectedIndex(), 4);
  // One signal for the row left and one for the row entered, in that order, and no reset, which
  // would redraw the whole table.
  ASSERT_EQ(changed.count(), 2);
  EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);
  EXPECT_EQ(changed[1][0].toModelIndex().row(), 4);
  EXPECT_EQ(reset.count(), 0);

  for (int refused : {4, 0, 3, 5, -1}) EXPECT_FALSE(model.select(refused)) << refused;
  EXPECT_EQ(model.selectedIndex(), 4);
  EXPECT_EQ(changed.count(), 2);
}

TEST_F(ResultsModelTest, TheTableNeverTakesFocusAndReportsPressesOnResultRowsOnly) {
  QWidget window;
  window.resize(500, 300);
  auto* field = new SearchField(&window);
  field->setGeometry(0, 0, 500, 40);
  ResultCellSource source;
  auto* table = new ResultsTableView(styleOf(BuiltInThemes::graphite()), source, &window);
  table->setGeometry(0, 40, 500, 260);
  table->results().setLines(model.lines(), 1);
  window.show();
  // The field can hold the focus only in an active window, so this comes before the focus is set
  // and checked.
  QApplication::setActiveWindow(&window);
  field->setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  QSignalSpy pressed(table, &ResultsTableView::rowPressed);
  // Lines: header 0..28, Safari 28..68, Notes 68..108 (graphite rows are 40 high).
  QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::AltModifier, QPoint(100, 80));
  // A press at y = 10 falls on the header and must add no signal to the one from Notes.
  QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
  ASSERT_EQ(pressed.count(), 1);
  EXPECT_EQ(pressed[0][0].toInt(), 2);
  EXPECT_EQ(pressed[0][1].toInt(), 2);
  EXPECT_EQ(table->focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(field->hasFocus());
}

// The code is that of the strongest modifier held, not a sum: in Qt's names Control comes before
// Alt, Alt before Meta and Meta before Shift, so Alt with Meta gives 2 and not 5.
TEST(ResultTable, ModifierCodesRankCommandOverOptionOverControlOverShift) {
  EXPECT_EQ(activationModifier(Qt::NoModifier), 0);
  EXPECT_EQ(activationModifier(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier), 1);
  EXPECT_EQ(activationModifier(Qt::AltModifier | Qt::MetaModifier), 2);
  EXPECT_EQ(activationModifier(Qt::MetaModifier | Qt::ShiftModifier), 3);
  EXPECT_EQ(activationModifier(Qt::ShiftModifier), 4);
}

}  // namespace
}  // namespace vesk::testing
