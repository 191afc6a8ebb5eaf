/*
 * Walks the categories and scans all default kinds for each one; a category that no kind belongs
 * to still gets a column, with an empty list.
 */
#include "workflow_editor/palette/palette_columns.hpp"

namespace vesk {

std::vector<PaletteColumn> paletteColumns() {
  std::vector<PaletteColumn> columns;
  for (const auto category : allCases<NodeKind::Category>()) {
    PaletteColumn column{category, std::string(title(category)), {}};
    for (const auto& kind : NodeKind::defaults())
      if (kind.category() == category) column.kinds.push_back(kind);
    columns.push_back(std::move(column));
  }
  return columns;
}

}  // namespace vesk
