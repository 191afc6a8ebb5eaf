// The palette grid (a pick replaces one slot, stored in sRGB with its alpha) and the
// segmented picker (selection shown by value, presses write).
#include <cmath>

#include <QApplication>
#include <QFontMetricsF>
#include <QTest>

#include <gtest/gtest.h>

#include "content/theme_built_ins.hpp"
#include "platform/testing/scripted_color_picker.hpp"
#include "settings/panes/appearance/editor/color_well.hpp"
#include "settings/panes/appearance/editor/editor_segmented.hpp"
#include "settings/panes/appearance/editor/palette_entries.hpp"
#include "settings/panes/appearance/editor/palette_grid.hpp"
#include "ui/kit_paint.hpp"
#include "ui/theme/launcher_style.hpp"
#include "ui/token_label.hpp"

namespace vesk::testing {
namespace {

// Each case runs a picked colour through themeColor and compares the hex text, so colour model,
// clamping and rounding are checked together.
TEST(PaletteGrid, PickedColoursBecomeClampedSRGBThemeColours) {
  struct Case {
    QColor picked;
    // Eight hex digits in the order red, green, blue, alpha.
    const char* stored;
  };
  // Alpha 0.5 is 127.5 of 255 and is stored rounded up as 80 hex; alpha 0.25 is 63.75 and becomes
  // 40 hex. Channels outside the range are cut before storing, so 1.4 gives FF and -0.2 gives 00
  // instead of wrapping around.
  const Case cases[] = {
      {QColor::fromRgbF(1, 0, 0, 0.5), "#FF000080"},
      {QColor::fromHsvF(0, 1, 1, 1), "#FF0000FF"},  // another colour model
      {QColor::fromCmykF(0, 0, 0, 1, 0.25f), "#00000040"},
      {QColor::fromRgbF(1.4f, -0.2f, 0.5f, 1), "#FF0080FF"},  // extended sRGB outside 0...1
      {QColor(), "#000000FF"},                                // no colour at all: opaque black
  };
  for (const Case& c : cases) EXPECT_EQ(themeColor(c.picked).hexString(), c.stored) << c.picked.name().toStdString();
}

TEST(PaletteGrid, APickReplacesOnlyItsSlotAndCancelChangesNothing) {
  // The grid reaches this local palette through two lambdas that capture by reference, so the
  // palette, the counter and the picker are declared before the grid and outlive it.
  ThemePalette palette = BuiltInThemes::crystal().light;
  int writes = 0;
  ScriptedColorPicker picker;
  PaletteGrid grid({[&] { return palette; },
                    [&](const ThemePalette& value) {
                      // Storing the value matters as much as counting it: the getter reads the
                      // same variable, so the well can show the picked colour afterwards.
                      palette = value;
                      ++writes;
                    }},
                   picker);
  grid.resize(344, 200);
  grid.show();
  // The layout has to run before positions are compared and wells are clicked.
  QApplication::processEvents();

  std::vector<std::string> titles;
  // The index used here is the one well(index) takes, so this list also fixes which slot each
  // later click edits: 4 is "Title", 0 is "Background tint", 8 is "Selected subtitle".
  for (std::size_t index = 0; index < 12; ++index) titles.push_back(grid.title(index)->text().toStdString());
  EXPECT_EQ(titles, (std::vector<std::string>{"Background tint", "Border", "Search text", "Placeholder", "Title",
                                              "Subtitle", "Selection", "Selected title", "Selected subtitle",
                                              "Match highlight", "Shortcut hints", "Separator"}));
  // Maps a well's top-left corner into the grid's coordinates, so wells compare correctly even if
  // they sit in different parent widgets.
  auto where = [&](std::size_t index) { return grid.well(index)->mapTo(&grid, QPoint()); };
  // Slots 2 and 3 must share a row and slots 2 and 4 a column, so reading order runs left to right
  // and then down.
  EXPECT_LT(where(2).x(), where(3).x()) << "filled row by row into two columns";
  EXPECT_EQ(where(2).y(), where(3).y());
  EXPECT_EQ(where(2).x(), where(4).x());
  EXPECT_LT(where(2).y(), where(4).y());

  // A copy taken before the pick serves twice: as the colour the picker should open with and as
  // the reference for the untouched slots.
  const ThemePalette before = palette;
  picker.chosen = QColor::fromRgbF(1, 0, 0, 0.5);
  QTest::mouseClick(grid.well(4), Qt::LeftButton);
  ASSERT_EQ(picker.requests.size(), 1u);
  EXPECT_EQ(picker.requests[0].title, "Title");
  // The initial colour goes back through themeColor so that both sides are compared as stored hex,
  // not as floating-point channels.
  EXPECT_EQ(themeColor(picker.requests[0].initial).hexString(), before.title.hexString())
      << "the picker starts from the slot's colour";
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(palette.title.hexString(), "#FF000080");
  // Putting the old title back must give the starting palette. One comparison of whole palettes
  // thus covers each of the other slots.
  EXPECT_EQ(withColour(palette, &ThemePalette::title, before.title), before) << "the other eleven slots are unchanged";
  EXPECT_EQ(grid.well(4)->shownColour(), toQColor(palette.title));

  // An empty choice is how the scripted picker plays a cancelled dialog.
  picker.chosen.reset();
  QTest::mouseClick(grid.well(0), Qt::LeftButton);
  EXPECT_EQ(writes, 1) << "a cancelled pick writes nothing";

  // A long title is cut, never wrapped, and the well keeps its size.
  grid.resize(160, 200);
  QApplication::processEvents();
  // U+2026 is the ellipsis, which shows that the text was shortened to fit.
  EXPECT_TRUE(grid.title(8)->shownText().endsWith(QChar(0x2026))) << grid.title(8)->shownText().toStdString();
  // At the narrow width the title gives up room and the well does not.
  EXPECT_EQ(grid.well(8)->size(), ColorWell::kSize);
}

TEST(EditorSegmented, SelectionIsShownByValueAndEveryPressWrites) {
  int value = 2;
  std::vector<int> written;
  using Segmented = EditorSegmented<int>;
  // Two segments carry the value 2 on purpose, to show that selection compares values and not
  // positions.
  Segmented control({{1, "One"}, {2, "Two"}, {2, "Also two"}, {3, "Three"}},
                    {[&] { return value; },
                     [&](const int& chosen) {
                       value = chosen;
                       written.push_back(chosen);
                     }},
                    {20, 11.5, false});
  // Reads the four selection flags afresh. The test changes value without telling the control, so
  // isShownSelected has to ask the getter each time.
  auto shown = [&] {
    std::vector<bool> selected;
    for (int index = 0; index < 4; ++index) selected.push_back(control.isShownSelected(index));
    return selected;
  };
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, true, false})) << "equal values are both selected";
  value = 7;
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false})) << "a value that matches none shows none";

  // The segment rectangles depend on the control's size, so it gets its own hinted size before
  // they are used as click targets.
  control.resize(control.sizeHint());
  control.show();
  QApplication::processEvents();
  // One pixel in from the corner lies in the segment's edge area, which must take the press like
  // the centre does. The second click finds 3 already chosen and must still write it.
  QTest::mouseClick(&control, Qt::LeftButton, {}, control.segmentRect(3).topLeft().toPoint() + QPoint(1, 1));
  QTest::mouseClick(&control, Qt::LeftButton, {}, control.segmentRect(3).center().toPoint());
  EXPECT_EQ(written, (std::vector<int>{3, 3})) << "the inset counts, and the chosen segment writes again";

  // Not expanding: as wide as its labels plus 20 each plus 4; expanding: the segments share the width.
  const QFontMetricsF metrics(kitFont(11.5));
  double labels = 0;
  // Each label is rounded up on its own before its 20 is added, so the sum can exceed the rounded
  // total of the raw widths.
  for (const char* label : {"One", "Two", "Also two", "Three"})
    labels += std::ceil(metrics.horizontalAdvance(label)) + 20;
  EXPECT_EQ(control.sizeHint().width(), static_cast<int>(std::ceil(labels + 4)));
  EXPECT_EQ(control.sizeHint().height(), 24);

  Segmented wide({{1, "One"}, {2, "Two"}}, {[&] { return value; }, [&](const int& chosen) { value = chosen; }},
                 {24, 12, true});
  wide.resize(600, wide.sizeHint().height());
  // The last segment ends 2 short of the right edge: 600 - 2 = 598.
  EXPECT_DOUBLE_EQ(wide.segmentRect(1).right(), 598);
  // Exactly equal widths are not required. The segments may differ by as much as their labels do,
  // plus 2 for rounding.
  EXPECT_NEAR(wide.segmentRect(0).width(), wide.segmentRect(1).width(),
              std::abs(metrics.horizontalAdvance("One") - metrics.horizontalAdvance("Two")) + 2);
}

}  // namespace
}  // namespace vesk::testing
