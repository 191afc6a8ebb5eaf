#pragma once
// The middle column of the Snippets pane: the filter field, the snippets of the selected
// collection that pass it, and "+" / "−" under them; "Select a collection" when none is
// selected. It shares the pane's state, changes only `snippetID` and `filter` there, and
// tells the pane after every change it made; "+" and "−" change the collections too, and the
// pane follows those. Main thread only; the model, state and symbols outlive it.
#include <functional>
#include <vector>

#include <QWidget>

#include "model/app_model.hpp"
#include "settings/panes/snippets/snippets_pane_state.hpp"

class QVBoxLayout;

namespace vesk {

class PlainTextField;
class SnippetRow;
class SymbolButton;
class SymbolIcons;
class TokenLabel;

class SnippetListColumn final : public QWidget {
 public:
  SnippetListColumn(AppModel& model, SnippetsPaneState& state, SymbolIcons& symbols, std::function<void()> changed,
                    QWidget* parent = nullptr);

  // Shows the model and the state as they are now; rows are made afresh.
  void refresh();

  PlainTextField* filterField() const { return filter_; }
  SymbolButton* clearButton() const { return clear_; }
  const std::vector<SnippetRow*>& rows() const { return rows_; }
  TokenLabel* emptyText() const { return empty_; }
  TokenLabel* selectHint() const { return selectHint_; }
  SymbolButton* plusButton() const { return plus_; }
  SymbolButton* minusButton() const { return minus_; }

 private:
  AppModel& model_;
  SnippetsPaneState& state_;
  SymbolIcons& symbols_;
  std::function<void()> changed_;
  PlainTextField* filter_ = nullptr;
  SymbolButton* clear_ = nullptr;
  TokenLabel* selectHint_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* rowsLayout_ = nullptr;
  std::vector<SnippetRow*> rows_;
  TokenLabel* empty_ = nullptr;
  SymbolButton* plus_ = nullptr;
  SymbolButton* minus_ = nullptr;
};

}  // namespace vesk
