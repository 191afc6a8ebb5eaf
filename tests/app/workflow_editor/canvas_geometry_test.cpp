// Canvas geometry: anchors, drop rectangles, the drag clamp, curves, badges and dots.
#include <gtest/gtest.h>

#include "workflow_editor/canvas/canvas_geometry.hpp"

namespace vesk::testing {
namespace {

// The position is the card's top left corner.
WorkflowNode node(std::string id, double x, double y, NodeKind kind) { return {std::move(id), {x, y}, kind, ""}; }

// Cards measure 200 by 72, so these span x 400 to 600, 700 to 900 and 1000 to 1200, all between y
// 300 and 372.
Workflow threeNodes() {
  Workflow w;
  w.id = "w";
  w.nodes = {node("c", 400, 300, NodeKind::Condition{}), node("a", 700, 300, NodeKind::OpenURL{}),
             node("k", 1000, 300, NodeKind::Keyword{})};
  return w;
}

// Ports divide the card's height evenly: a single one sits at 300 + 72/2 = 336, the condition's
// two at 300 + 24 and 300 + 48.
TEST(CanvasGeometry, AnchorsSitOnTheCardEdgesAndUnknownPortsUsePortZero) {
  const auto condition = node("c", 400, 300, NodeKind::Condition{});
  const auto action = node("a", 700, 300, NodeKind::OpenURL{});
  EXPECT_EQ(inputAnchor(action), QPointF(700, 336));
  EXPECT_EQ(outputAnchor(action, "out"), QPointF(900, 336));
  EXPECT_EQ(outputAnchor(condition, "true"), QPointF(600, 324));
  EXPECT_EQ(outputAnchor(condition, "false"), QPointF(600, 348));
  EXPECT_EQ(outputAnchor(condition, "maybe"), QPointF(600, 324));
}

TEST(CanvasGeometry, DropTargetIsHalfOpenAndSkipsTheSource) {
  const auto w = threeNodes();
  struct Case {
    QPointF point;
    std::string excluding;
    std::optional<std::string> hit;
  };
  // The area of "a" runs from x 684, 16 left of its card, up to but not including 900, and from y
  // 300 up to but not including 372.
  const std::vector<Case> cases = {
      {{684, 300}, "c", "a"},           // left and top edge lines are inside
      {{690, 330}, "c", "a"},           // the strip left of the card
      {{900, 330}, "c", std::nullopt},  // right edge line is outside
      {{750, 372}, "c", std::nullopt},  // bottom edge line is outside
      {{683.9, 330}, "c", std::nullopt},
      {{500, 330}, "c", std::nullopt},  // over the source itself
      {{500, 330}, "a", "c"},
      {{1005, 320}, "c", "k"},
  };
  for (const auto& c : cases) {
    const auto found = dropTarget(w, c.point, c.excluding);
    EXPECT_EQ(found ? std::optional(found->id) : std::nullopt, c.hit) << c.point.x() << "," << c.point.y();
  }
}

TEST(CanvasGeometry, DropTargetTakesTheFirstInNodeOrder) {
  Workflow w;
  w.nodes = {node("first", 100, 100, NodeKind::OpenURL{}), node("second", 150, 100, NodeKind::OpenURL{})};
  // The point lies in both areas, x 84 to 300 and 134 to 350, so the order of the nodes decides.
  EXPECT_EQ(dropTarget(w, {200, 120}, "")->id, "first");
}

// The limits keep the whole card on a 2400 by 1600 canvas: 2400 - 200 = 2200 and 1600 - 72 = 1528.
// The sum is clamped, not the translation.
TEST(CanvasGeometry, DragPositionAddsTheTotalTranslationWithinTheRange) {
  EXPECT_EQ(dragPosition({700, 300}, {5000, 5000}), (CanvasPoint{2200, 1528}));
  EXPECT_EQ(dragPosition({700, 300}, {-5000, -5000}), (CanvasPoint{0, 0}));
  EXPECT_EQ(dragPosition({700, 300}, {15, -20}), (CanvasPoint{715, 280}));
  EXPECT_EQ(dragPosition({3000, -40}, {1, 1}), (CanvasPoint{2200, 0}));  // out-of-range nodes come back
}

// Each control lies half the horizontal distance from its end, and at least 50: 300 apart gives
// 150, while 40 apart would give 20 and is raised to 50.
TEST(CanvasGeometry, CurveControlsLeaveRightwardsWithAtLeastFifty) {
  EXPECT_EQ(curveControls({100, 0}, {400, 50}), (CurveControls{{250, 0}, {250, 50}}));
  EXPECT_EQ(curveControls({100, 0}, {140, 50}), (CurveControls{{150, 0}, {90, 50}}));
  // Target left of the source: an S-curve that still leaves to the right.
  EXPECT_EQ(curveControls({600, 0}, {200, 50}), (CurveControls{{800, 0}, {0, 50}}));
}

TEST(CanvasGeometry, BadgesSitMidCurveOnlyForModifiedConnectionsWithBothEnds) {
  auto w = threeNodes();
  w.connections = {{"1", "c", "false", "a", ConnectionModifier::shift},
                   {"2", "c", "true", "a", ConnectionModifier::none},
                   {"3", "c", "true", "gone", ConnectionModifier::command}};
  // Connection "3" is listed for its modifier although its target does not exist; only badgeCentre
  // finds that out and returns nothing. For "1" the centre is midway between (600, 348) and (700,
  // 336).
  const auto badged = badgeConnections(w);
  ASSERT_EQ(badged.size(), 2u);
  EXPECT_EQ(badged[0].id, "1");
  EXPECT_EQ(badgeCentre(w, badged[0]), QPointF(650, 342));
  EXPECT_EQ(badgeCentre(w, badged[1]), std::nullopt);
}

// Dots stand 24 apart from 12 on, row by row: the last column is 12 + 99 * 24 = 2388, the last row
// 12 + 66 * 24 = 1596.
TEST(CanvasGeometry, DotsFormA100By67Lattice) {
  const auto dots = dotCentres({2400, 1600});
  ASSERT_EQ(dots.size(), 100u * 67u);
  EXPECT_EQ(dots.front(), QPointF(12, 12));
  EXPECT_EQ(dots[99], QPointF(2388, 12));
  EXPECT_EQ(dots.back(), QPointF(2388, 1596));
}

}  // namespace
}  // namespace vesk::testing
