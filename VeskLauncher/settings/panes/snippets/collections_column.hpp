#pragma once
// The left column of the Snippets pane: "Collections", one row per collection in stored
// order, and "+", "−" and "Import Alfred…" under them, with an import's progress above them
// while one runs (the button waits meanwhile). Clicking a row selects it here; the
// buttons only call the pane's actions. Main thread only; the model, state and symbols
// outlive it.
#include <functional>
#include <vector>

#include <QWidget>

#include "model/app_model.hpp"
#include "settings/panes/snippets/snippets_pane_state.hpp"

class QAbstractButton;
class QVBoxLayout;

namespace vesk {

class CollectionRow;
class ImportProgressView;
class SymbolButton;
class SymbolIcons;

struct CollectionsColumnActions {
  std::function<void()> changed;  // after a row click changed the selection
  std::function<void()> add;
  std::function<void()> remove;
  std::function<void()> import;
};

class CollectionsColumn final : public QWidget {
 public:
  CollectionsColumn(AppModel& model, SnippetsPaneState& state, SymbolIcons& symbols, CollectionsColumnActions actions,
                    QWidget* parent = nullptr);

  // Rows are made afresh from the model and the selection.
  void refresh();
  // The progress and the button follow the state's import.
  void refreshImport();

  const std::vector<CollectionRow*>& rows() const { return rows_; }
  SymbolButton* plusButton() const { return plus_; }
  SymbolButton* minusButton() const { return minus_; }
  QAbstractButton* importButton() const { return import_; }
  ImportProgressView* importProgress() const { return progress_; }

 private:
  AppModel& model_;
  SnippetsPaneState& state_;
  SymbolIcons& symbols_;
  CollectionsColumnActions actions_;
  QVBoxLayout* rowsLayout_ = nullptr;
  std::vector<CollectionRow*> rows_;
  SymbolButton* plus_ = nullptr;
  SymbolButton* minus_ = nullptr;
  QAbstractButton* import_ = nullptr;
  ImportProgressView* progress_ = nullptr;
};

}  // namespace vesk
