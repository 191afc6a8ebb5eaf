#pragma once
// Where things stand on the workflow canvas: anchors, drop rectangles, the drag clamp, curve
// controls, badge centres and grid dots, all in canvas coordinates (origin top left, y down,
// independent of scrolling). Pure functions of the workflow; any thread.
#include <optional>
#include <string>
#include <vector>

#include <QPointF>
#include <QSizeF>

#include "workflows/workflow.hpp"

namespace vesk {

namespace canvas {
inline constexpr double kWidth = 2400;
inline constexpr double kHeight = 1600;
inline constexpr double kCardWidth = 200;
inline constexpr double kCardHeight = 72;
inline constexpr double kDropStrip = 16;  // the strip left of a card that also takes drops
inline constexpr double kPortDiameter = 16;
inline constexpr double kPortReach = 14;  // radius within which a press grabs a port
inline constexpr double kInputDiameter = 14;
inline constexpr double kDotSpacing = 24;
inline constexpr double kDotStart = 12;
}  // namespace canvas

// The middle of the card's left edge.
QPointF inputAnchor(const WorkflowNode& node);

// On the card's right edge, port i of n at y + (i + 1) * 72 / (n + 1). A port the kind does
// not have is drawn from its first port.
QPointF outputAnchor(const WorkflowNode& node, const std::string& port);

// The first node, in node order, other than `excluding`, whose drop rectangle
// [x - 16, x + 200) x [y, y + 72) holds the point.
std::optional<WorkflowNode> dropTarget(const Workflow& workflow, QPointF point, const std::string& excluding);

// The origin moved by the drag's total translation, held within 0...2200 and 0...1528.
CanvasPoint dragPosition(CanvasPoint origin, QPointF translation);

// The two control points of a connection curve from `start` to `end`.
struct CurveControls {
  QPointF first;
  QPointF second;
  bool operator==(const CurveControls&) const = default;
};
CurveControls curveControls(QPointF start, QPointF end);

// The centre of a connection's modifier badge, or nothing when an end node is missing.
std::optional<QPointF> badgeCentre(const Workflow& workflow, const WorkflowConnection& connection);

// The connections that carry a modifier, in list order.
std::vector<WorkflowConnection> badgeConnections(const Workflow& workflow);

// The centres of the background dots of a canvas of the given size, row by row.
std::vector<QPointF> dotCentres(QSizeF size);

}  // namespace vesk
