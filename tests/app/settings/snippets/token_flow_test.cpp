#include <gtest/gtest.h>

#include "ui/layouts.hpp"

// The snippet editor's chip row is a SettingsFlowLayout with 6 pt between chips and lines.
namespace vesk {
namespace {

constexpr double kChipSpacing = 6;

TEST(TokenFlow, BreaksWhereTheNextChipWouldNotFit) {
  const std::vector<QSizeF> three = {{50, 22}, {60, 22}, {70, 22}};
  struct Case {
    std::vector<QSizeF> chips;
    std::optional<double> width;
    QSizeF expected;
  };
  const Case cases[] = {
      {{}, 200, {0, 0}},
      {three, 200, {192, 22}},
      {three, 150, {116, 50}},
      {three, std::nullopt, {192, 22}},
      {{{300, 10}, {20, 10}}, 100, {300, 26}},          // too wide: alone on the first line
      {{{40, 10}, {40, 30}, {90, 12}}, 100, {90, 48}},  // the next line starts below the tallest
  };
  for (const auto& c : cases) {
    EXPECT_EQ(flowArrange(c.chips, c.width, kChipSpacing, kChipSpacing).size, c.expected)
        << c.chips.size() << " chips in " << c.width.value_or(-1);
  }
}

TEST(TokenFlow, ChipsOfALineAreTopAlignedAndTheTooWideOneStandsAlone) {
  const std::vector<QSizeF> chips = {{50, 22}, {60, 30}, {70, 22}, {400, 22}};
  const auto arrangement = flowArrange(chips, 150, kChipSpacing, kChipSpacing);
  const std::vector<QPointF> expected = {{0, 0}, {56, 0}, {0, 36}, {0, 64}};
  EXPECT_EQ(arrangement.positions, expected);
  EXPECT_EQ(arrangement.size, QSizeF(400, 86));
}

}  // namespace
}  // namespace vesk
