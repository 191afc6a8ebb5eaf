#include <gtest/gtest.h>

#include "settings/panes/snippets/token_flow_geometry.hpp"

namespace vesk {
namespace {

TEST(TokenFlow, MeasureBreaksWhereTheNextChildWouldNotFit) {
  const std::vector<FlowSize> three = {{50, 22}, {60, 22}, {70, 22}};
  struct Case {
    std::vector<FlowSize> children;
    std::optional<double> width;
    FlowSize expected;
  };
  const Case cases[] = {
      {{}, 200, {0, 0}},
      {three, 200, {192, 22}},
      {three, 150, {116, 50}},
      {three, std::nullopt, {192, 22}},
      {{{300, 10}, {20, 10}}, 100, {300, 26}},         // too wide: alone on the first line
      {{{40, 10}, {40, 30}, {90, 12}}, 100, {90, 48}},  // the next line starts below the tallest
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tokenFlowMeasure(c.children, c.width, 6), c.expected)
        << c.children.size() << " children in " << c.width.value_or(-1);
  }
}

TEST(TokenFlow, PlaceBreaksAtTheSameChildrenAsMeasure) {
  const std::vector<FlowSize> children = {{50, 22}, {60, 30}, {70, 22}, {400, 22}};
  const auto points = tokenFlowPlace(children, {10, 5}, 150, 6);
  const std::vector<FlowPoint> expected = {{10, 5}, {66, 5}, {10, 41}, {10, 69}};
  EXPECT_EQ(points, expected);

  const FlowSize measured = tokenFlowMeasure(children, 150, 6);
  const auto last = points.back();
  EXPECT_EQ(last.y - 5 + children.back().height, measured.height);
}

}  // namespace
}  // namespace vesk
