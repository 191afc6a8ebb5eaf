#pragma once
// The middle column of the Snippets pane: the filter field, the snippets of the selected
// collection that pass it, and "+" / "−" under them; "Select a collection" when none is
// selected. It shares the pane's state, changes only `snippetID` and `filter` there, and
// tells the pane after every change it made; "+" and "−" change the collections too, and the
// pane follows those. Only the rows in view are made, so that a collection of any size lists
// at once. Main thread only; the model, state and symbols outlive it.
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include <QWidget>

#include "model/app_model.hpp"
#include "settings/panes/snippets/snippet_texts.hpp"
#include "settings/panes/snippets/snippets_pane_state.hpp"

namespace vesk {

class PlainTextField;
class SnippetRow;
class SymbolButton;
class SymbolIcons;
class TokenLabel;
class WindowedRowsArea;

class SnippetListColumn final : public QWidget {
 public:
  SnippetListColumn(AppModel& model, SnippetsPaneState& state, SymbolIcons& symbols, std::function<void()> changed,
                    QWidget* parent = nullptr);

  // Shows the model and the state as they are now; the rows in view are made afresh.
  void refresh();

  PlainTextField* filterField() const { return filter_; }
  SymbolButton* clearButton() const { return clear_; }
  // The rows in view, top to bottom (scrolling makes the others).
  std::vector<SnippetRow*> rows() const;
  WindowedRowsArea* rowsArea() const { return rowsArea_; }
  TokenLabel* emptyText() const { return empty_; }
  TokenLabel* selectHint() const { return selectHint_; }
  SymbolButton* plusButton() const { return plus_; }
  SymbolButton* minusButton() const { return minus_; }

 private:
  // The height of a row, which depends only on whether it has a badge and a trigger.
  int rowHeight(const Snippet& snippet, const SnippetCollection& collection);
  SnippetRow* makeRow(std::size_t position, QWidget* parent);  // null once the collection is gone

  AppModel& model_;
  SnippetsPaneState& state_;
  SymbolIcons& symbols_;
  std::function<void()> changed_;
  PlainTextField* filter_ = nullptr;
  SymbolButton* clear_ = nullptr;
  TokenLabel* selectHint_ = nullptr;
  QWidget* list_ = nullptr;
  WindowedRowsArea* rowsArea_ = nullptr;
  std::vector<std::size_t> shown_;  // where the listed snippets lie in the selected collection
  PreviewContext previewContext_;
  std::array<std::optional<int>, 4> rowHeights_;
  TokenLabel* empty_ = nullptr;
  SymbolButton* plus_ = nullptr;
  SymbolButton* minus_ = nullptr;
};

}  // namespace vesk
