#pragma once
// The top of the node inspector: the kind's symbol in white on a tile of its category's
// colour, the kind's title and its category ("Input", "Action", "Utility"). Main thread only.
#include <QWidget>

#include "workflows/node_kind.hpp"

namespace vesk {

class SymbolIcons;
class TokenLabel;

class NodeHeader final : public QWidget {
 public:
  NodeHeader(const NodeKind& kind, SymbolIcons& symbols, QWidget* parent = nullptr);

  TokenLabel* title() const { return title_; }
  TokenLabel* category() const { return category_; }

 private:
  TokenLabel* title_ = nullptr;
  TokenLabel* category_ = nullptr;
};

}  // namespace vesk
