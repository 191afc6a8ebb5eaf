#pragma once
// Where a wrapping row puts its children: left to right, a new line when the next child would
// not fit. Measuring and placing break at the same children. Plain values; any thread.
#include <optional>
#include <vector>

namespace vesk {

struct FlowSize {
  double width = 0;
  double height = 0;
  bool operator==(const FlowSize&) const = default;
};

struct FlowPoint {
  double x = 0;
  double y = 0;
  bool operator==(const FlowPoint&) const = default;
};

// The size the children (given by their ideal sizes) need within `proposedWidth` (none: no
// limit): as wide as the widest line, as high as the lines plus the gaps between them.
FlowSize tokenFlowMeasure(const std::vector<FlowSize>& children, std::optional<double> proposedWidth, double spacing);

// The top-left corner of each child inside bounds starting at `origin` and `width` wide. A child
// wider than the bounds stands alone on its line and overflows.
std::vector<FlowPoint> tokenFlowPlace(const std::vector<FlowSize>& children, FlowPoint origin, double width,
                                      double spacing);

}  // namespace vesk
