#pragma once
// One row of the Snippets pane's collections column: a folder symbol (crossed out while the
// collection is off), the name, the prefix as a pill and the number of snippets, on a soft
// accent fill while selected. A click anywhere selects it. Main thread only.
#include <functional>

#include "ui/list_rows.hpp"

#include "content/snippet.hpp"

namespace vesk {

class Pill;
class SymbolIcons;
class SymbolView;
class TokenLabel;

class CollectionRow final : public SelectableRow {
 public:
  CollectionRow(const SnippetCollection& collection, bool selected, SymbolIcons& symbols,
                std::function<void()> onSelect, QWidget* parent = nullptr);

  SymbolView* folder() const { return folder_; }
  TokenLabel* name() const { return name_; }
  Pill* prefix() const { return prefix_; }  // null without a prefix
  TokenLabel* count() const { return count_; }

 private:
  SymbolView* folder_ = nullptr;
  TokenLabel* name_ = nullptr;
  Pill* prefix_ = nullptr;
  TokenLabel* count_ = nullptr;
};

}  // namespace vesk
