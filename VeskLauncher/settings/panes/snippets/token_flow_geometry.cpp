/*
 * Wraps children into lines in two passes that share one break rule: measuring gives the size,
 * placing gives the corners. Both need the same widths and spacing to agree.
 */
#include "settings/panes/snippets/token_flow_geometry.hpp"

#include <algorithm>
#include <limits>

namespace vesk {

FlowSize tokenFlowMeasure(const std::vector<FlowSize>& children, std::optional<double> proposedWidth, double spacing) {
  const double available = proposedWidth.value_or(std::numeric_limits<double>::infinity());
  double x = 0, y = 0, h = 0, w = 0;
  for (const auto& child : children) {
    // The test on x keeps a line's first child from wrapping, however wide it is. Three children
    // of 40 by 22 with spacing 6 in 100 break before the third (92 + 40 > 100), giving 86 by 50.
    if (x > 0 && x + child.width > available) {
      y += h + spacing;
      h = std::max(child.height, 0.0);
      w = std::max(w, child.width);
      x = child.width + spacing;
    } else {
      w = std::max(w, x + child.width);
      h = std::max(h, child.height);
      x += child.width + spacing;
    }
  }
  return {w, y + h};
}

std::vector<FlowPoint> tokenFlowPlace(const std::vector<FlowSize>& children, FlowPoint origin, double width,
                                      double spacing) {
  std::vector<FlowPoint> points;
  points.reserve(children.size());
  const double right = origin.x + width;
  double x = origin.x, y = origin.y, h = 0;
  for (const auto& child : children) {
    if (x > origin.x && x + child.width > right) {
      x = origin.x;
      y += h + spacing;
      h = 0;
    }
    points.push_back({x, y});
    x += child.width + spacing;
    h = std::max(h, child.height);
  }
  return points;
}

}  // namespace vesk
