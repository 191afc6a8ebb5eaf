/*
 * Picks a fixed colour with a switch over the category; a value outside the three cases falls
 * through to the action blue.
 */
#include "workflow_editor/palette/category_color.hpp"

namespace vesk {

QColor categoryColor(NodeKind::Category category) {
  switch (category) {
    case NodeKind::Category::input: return QColor(125, 92, 252);
    case NodeKind::Category::action: return QColor(10, 133, 255);
    case NodeKind::Category::utility: return QColor(255, 158, 10);
  }
  return QColor(10, 133, 255);
}

}  // namespace vesk
