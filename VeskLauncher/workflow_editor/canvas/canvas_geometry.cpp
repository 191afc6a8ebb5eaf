/*
 * Works out canvas positions from the nodes' top-left corners and one fixed card size. A
 * connection runs from an output anchor on the right edge of one card to the input anchor on the
 * left edge of another, and badge centres are derived from the same two anchors. Nothing is
 * cached, so callers ask again after a node moves.
 */
#include "workflow_editor/canvas/canvas_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace vesk {

QPointF inputAnchor(const WorkflowNode& node) { return {node.position.x, node.position.y + canvas::kCardHeight / 2}; }

QPointF outputAnchor(const WorkflowNode& node, const std::string& port) {
  const auto ports = node.kind.outputPorts();
  const auto found = std::find(ports.begin(), ports.end(), port);
  // The ports divide the edge evenly: two of them stand at y + 24 and y + 48, a single one at y +
  // 36.
  const double index = found == ports.end() ? 0 : double(found - ports.begin());
  const double count = double(ports.size());
  return {node.position.x + canvas::kCardWidth, node.position.y + (index + 1) * canvas::kCardHeight / (count + 1)};
}

std::optional<WorkflowNode> dropTarget(const Workflow& workflow, QPointF point, const std::string& excluding) {
  for (const auto& node : workflow.nodes) {
    if (node.id == excluding) continue;
    const double left = node.position.x - canvas::kDropStrip;
    const double right = node.position.x + canvas::kCardWidth;
    const double top = node.position.y;
    const double bottom = node.position.y + canvas::kCardHeight;
    // The right and bottom edges are outside: a card at x = 100 takes drops from 84 up to, but not
    // including, 300. The node is returned as a copy.
    if (point.x() >= left && point.x() < right && point.y() >= top && point.y() < bottom) return node;
  }
  return std::nullopt;
}

CanvasPoint dragPosition(CanvasPoint origin, QPointF translation) {
  // `origin` is the position at the start of the drag, not the last result, or the total
  // translation would be added repeatedly. From x = 2100, a move of 300 stops at 2200 and moving
  // back to 50 gives 2150.
  return {std::clamp(origin.x + translation.x(), 0.0, canvas::kWidth - canvas::kCardWidth),
          std::clamp(origin.y + translation.y(), 0.0, canvas::kHeight - canvas::kCardHeight)};
}

CurveControls curveControls(QPointF start, QPointF end) {
  // Half the horizontal distance, but at least 50, so close cards still get a visible bend: 300
  // apart gives 150, 40 apart gives 50. The curve leaves rightwards and arrives from the left.
  const double d = std::max(std::abs(end.x() - start.x()) * 0.5, 50.0);
  return {{start.x() + d, start.y()}, {end.x() - d, end.y()}};
}

std::optional<QPointF> badgeCentre(const Workflow& workflow, const WorkflowConnection& connection) {
  const auto* from = workflow.node(connection.from);
  const auto* to = workflow.node(connection.to);
  if (!from || !to) return std::nullopt;
  const QPointF start = outputAnchor(*from, connection.fromPort);
  const QPointF end = inputAnchor(*to);
  // The control points' offsets cancel out, so this is also the middle (t = 0.5) of the cubic
  // curve that curveControls describes.
  return QPointF((start.x() + end.x()) / 2, (start.y() + end.y()) / 2);
}

std::vector<WorkflowConnection> badgeConnections(const Workflow& workflow) {
  std::vector<WorkflowConnection> out;
  for (const auto& connection : workflow.connections)
    if (connection.modifier != ConnectionModifier::none) out.push_back(connection);
  return out;
}

std::vector<QPointF> dotCentres(QSizeF size) {
  std::vector<QPointF> dots;
  // A dot centred exactly on the far edge is left out: a width of 60 gives 12 and 36.
  for (double y = canvas::kDotStart; y < size.height(); y += canvas::kDotSpacing)
    for (double x = canvas::kDotStart; x < size.width(); x += canvas::kDotSpacing) dots.emplace_back(x, y);
  return dots;
}

}  // namespace vesk
