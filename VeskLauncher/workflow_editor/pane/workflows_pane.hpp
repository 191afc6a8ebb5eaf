#pragma once
// The Workflows section of the settings window: the list of workflows with its toolbar, the
// status of the selected workflow, the "Add Node" palette, and the editor of the selected
// workflow (made afresh when the selected id changes). Every edit goes straight into the
// model by id. Main thread only; the model, confirmer and symbols outlive the pane.
#include <QWidget>

#include "workflow_editor/canvas/workflow_editor_view.hpp"
#include "workflow_editor/pane/workflows_pane_state.hpp"

class QMenu;
class QVBoxLayout;

namespace vesk {

class ArrowPopover;
class ControlButton;
class NodePalette;
class SymbolButton;
class SymbolView;
class TokenLabel;
class WorkflowRow;

class WorkflowsPane final : public QWidget {
 public:
  WorkflowsPane(AppModel& model, Confirmer& confirmer, SymbolIcons& symbols, InspectorFactory inspectors,
                QWidget* parent = nullptr);

  const WorkflowsPaneState& state() const { return state_; }
  const std::vector<WorkflowRow*>& rows() const { return rows_; }
  ControlButton* addNodeButton() const { return addNode_; }
  SymbolButton* plusButton() const { return plus_; }
  SymbolButton* minusButton() const { return minus_; }
  SymbolButton* moreButton() const { return more_; }
  QMenu* moreMenu() const { return menu_; }
  ArrowPopover* palettePopup() const { return popup_; }
  NodePalette* palette() const { return palette_; }
  TokenLabel* status() const { return statusText_; }
  WorkflowEditorView* editor() const { return editor_; }
  QWidget* emptyState() const { return empty_; }

  void select(std::optional<std::string> id);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();
  // The selected workflow's status: its problems follow the launcher's shortcut and the
  // refused hotkeys as well as the workflows.
  void refreshStatus();
  void rebuildRows();
  void showEditor();
  void togglePalette();

  AppModel& model_;
  Confirmer& confirmer_;
  SymbolIcons& symbols_;
  InspectorFactory inspectors_;
  WorkflowsPaneState state_;

  QWidget* statusBox_ = nullptr;
  SymbolView* readySymbol_ = nullptr;
  SymbolView* issuesSymbol_ = nullptr;
  TokenLabel* statusText_ = nullptr;
  ControlButton* addNode_ = nullptr;
  ArrowPopover* popup_ = nullptr;
  NodePalette* palette_ = nullptr;
  QVBoxLayout* rowsLayout_ = nullptr;
  std::vector<WorkflowRow*> rows_;
  SymbolButton* plus_ = nullptr;
  SymbolButton* minus_ = nullptr;
  SymbolButton* more_ = nullptr;
  QMenu* menu_ = nullptr;
  QAction* duplicate_ = nullptr;
  QVBoxLayout* editorArea_ = nullptr;
  WorkflowEditorView* editor_ = nullptr;
  std::optional<std::string> editorID_;
  QWidget* empty_ = nullptr;
};

}  // namespace vesk
