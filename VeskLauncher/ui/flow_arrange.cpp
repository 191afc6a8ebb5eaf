/*
 * Walks the sizes once, keeping the next free x, the current line's top and its tallest child so
 * far.
 */
#include "ui/flow_arrange.hpp"

#include <algorithm>

namespace vesk {

FlowArrangement flowArrange(const std::vector<QSizeF>& sizes, std::optional<double> width, double spacing,
                            double lineSpacing) {
  FlowArrangement out;
  double x = 0, y = 0, lineHeight = 0, widest = 0;
  for (const QSizeF& size : sizes) {
    if (width && x > 0 && x + size.width() > *width) {
      y += lineHeight + lineSpacing;
      x = 0;
      lineHeight = 0;
    }
    out.positions.emplace_back(x, y);
    // Measured before the gap is added to x, so trailing spacing never widens the result.
    widest = std::max(widest, x + size.width());
    x += size.width() + spacing;
    lineHeight = std::max(lineHeight, size.height());
  }
  out.size = QSizeF(widest, y + lineHeight);
  return out;
}

}  // namespace vesk
