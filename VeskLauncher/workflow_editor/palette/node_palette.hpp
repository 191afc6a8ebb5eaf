#pragma once
// The chooser of node kinds under the Workflows pane's "Add Node" button: three columns
// (inputs, actions, utilities), 470 wide. Choosing an entry calls onAdd once with that kind
// and its default fields; the palette neither closes itself nor changes anything. Main thread.
#include <functional>
#include <vector>

#include <QWidget>

#include "workflows/node_kind.hpp"

namespace vesk {

class PaletteItem;
class SymbolIcons;

class NodePalette final : public QWidget {
 public:
  NodePalette(SymbolIcons& symbols, std::function<void(const NodeKind&)> onAdd, QWidget* parent = nullptr);

  // The entries, column by column.
  const std::vector<PaletteItem*>& items() const { return items_; }

 private:
  QWidget* section(NodeKind::Category category, const std::vector<NodeKind>& kinds, const std::string& title);

  SymbolIcons& symbols_;
  std::function<void(const NodeKind&)> onAdd_;
  std::vector<PaletteItem*> items_;
};

}  // namespace vesk
