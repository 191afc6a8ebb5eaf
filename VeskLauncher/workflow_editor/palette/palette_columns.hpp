#pragma once
// The node palette's three columns: every default node kind, grouped by category in
// category order, each column keeping the order of NodeKind::defaults(). Pure; any thread.
#include <string>
#include <vector>

#include "workflows/node_kind.hpp"

namespace vesk {

struct PaletteColumn {
  NodeKind::Category category{};
  std::string title;            // "Inputs", "Actions", "Utilities"
  std::vector<NodeKind> kinds;  // with their default fields, unchanged
  bool operator==(const PaletteColumn&) const = default;
};

std::vector<PaletteColumn> paletteColumns();

}  // namespace vesk
