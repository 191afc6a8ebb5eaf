#pragma once
// How one workflow node looks on the canvas: a 200 x 72 rounded card with the kind's symbol on
// a tile of its category colour, the node's name and a summary of its settings. A value that
// only paints; the canvas places it and handles the pointer. Main thread only.
#include <QColor>
#include <QRectF>

#include "ui/settings_tokens.hpp"
#include "workflows/workflow.hpp"

class QPainter;

namespace vesk {

class SymbolIcons;

struct NodeCard {
  WorkflowNode node;
  QColor color;  // the icon tile's fill
  bool isSelected = false;

  void paint(QPainter& painter, const QRectF& frame, const SettingsTokens& t, SymbolIcons& symbols) const;
};

}  // namespace vesk
