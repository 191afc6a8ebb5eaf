// The flow layout: children left to right at their own sizes, wrapping when the width runs
// out, and a height that follows the width.
#include <QWidget>

#include <gtest/gtest.h>

#include "ui/layouts.hpp"

namespace vesk::testing {
namespace {

// Checks the flow arrangement twice: first as the plain function flowArrange, which turns sizes
// and an optional width into positions and a total size, then through SettingsFlowLayout with real
// child widgets. Both use 60 by 24 chips and gaps of 6, so the numbers carry over from one test to
// the other.
TEST(FlowLayout, ArrangesLeftToRightAndWrapsWhereTheWidthRunsOut) {
  const QSizeF chip(60, 24);
  struct Case {
    const char* name;
    std::vector<QSizeF> sizes;
    // With nullopt nothing wraps: 60 + 6 + 40 + 6 puts the third child at 112, and its 60 makes
    // 172.
    std::optional<double> width;
    std::vector<QPointF> positions;
    QSizeF size;
  };
  const Case cases[] = {
      {"ending exactly at the width stays", {chip, chip, chip}, 126, {{0, 0}, {66, 0}, {0, 30}}, {126, 54}},
      {"width 0: one a line", {chip, chip, chip}, 0, {{0, 0}, {0, 30}, {0, 60}}, {60, 84}},
      {"no width: one line", {chip, {40, 30}, chip}, std::nullopt, {{0, 0}, {66, 0}, {112, 0}}, {172, 30}},
      {"no children", {}, 126, {}, {0, 0}},
      {"too wide alone stays first", {{200, 24}, chip}, 126, {{0, 0}, {0, 30}}, {200, 54}},
      {"lines take their tallest", {{60, 40}, chip, chip}, 130, {{0, 0}, {66, 0}, {0, 46}}, {126, 70}},
  };
  for (const Case& c : cases) {
    const FlowArrangement arrangement = flowArrange(c.sizes, c.width, 6, 6);
    EXPECT_EQ(arrangement.positions, c.positions) << c.name;
    EXPECT_EQ(arrangement.size, c.size) << c.name;
  }
}

TEST(FlowLayout, TheLayoutPlacesChildrenAndAnswersItsHeightForAWidth) {
  QWidget host;
  auto* layout = new SettingsFlowLayout(6, 6, &host);
  std::vector<QWidget*> chips;
  for (int i = 0; i < 3; ++i) {
    auto* chip = new QWidget;
    chip->setFixedSize(60, 24);
    layout->addWidget(chip);
    chips.push_back(chip);
  }
  // Three chips and two gaps: 3 * 60 + 2 * 6 = 192.
  EXPECT_EQ(layout->sizeHint(), QSize(192, 24));
  EXPECT_EQ(layout->heightForWidth(126), 54);
  EXPECT_EQ(layout->heightForWidth(200), 24);
  // Positions are offset by the rectangle's corner: the second chip at 10 + 66 = 76, the wrapped
  // one at 5 + 30 = 35.
  layout->setGeometry(QRect(10, 5, 126, 54));
  EXPECT_EQ(chips[1]->geometry(), QRect(76, 5, 60, 24));
  EXPECT_EQ(chips[2]->geometry(), QRect(10, 35, 60, 24));

  // The two chips left need 60 + 6 + 60 = 126, so one line is enough.
  chips[1]->hide();
  EXPECT_EQ(layout->heightForWidth(126), 24) << "a hidden child takes no place";
}

}  // namespace
}  // namespace vesk::testing
