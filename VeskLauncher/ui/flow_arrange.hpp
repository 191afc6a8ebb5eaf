#pragma once
// Where SettingsFlowLayout puts its children: left to right at their own sizes, `spacing`
// apart, starting a new line `lineSpacing` below when the next one would pass the width. A
// child that is first on its line never wraps; one that ends exactly at the width stays.
// Pure; any thread.
#include <optional>
#include <vector>

#include <QPointF>
#include <QSizeF>

namespace vesk {

struct FlowArrangement {
  std::vector<QPointF> positions;  // top-left corners, one per child in order
  QSizeF size;                     // the widest line, and the bottom of the last line
};

// No width: everything on one line.
FlowArrangement flowArrange(const std::vector<QSizeF>& sizes, std::optional<double> width, double spacing,
                            double lineSpacing);

}  // namespace vesk
