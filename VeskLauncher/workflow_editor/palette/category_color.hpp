#pragma once
// The colour that marks a node kind's category throughout the workflow editor: the palette's
// tiles, the node cards and port handles, and the inspector's kind tile. Pure; any thread.
#include <QColor>

#include "workflows/node_kind.hpp"

namespace vesk {

// Inputs violet, actions blue, utilities orange; the same in light and dark appearance.
QColor categoryColor(NodeKind::Category category);

}  // namespace vesk
