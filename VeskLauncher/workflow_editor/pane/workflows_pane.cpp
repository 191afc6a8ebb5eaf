/*
 * Keeps the list, the status and the editor in step with two sources: the workflows in the model
 * and the selection in state_. The controls' callbacks act on those two, and refresh() then brings
 * the widgets in line. Model changes arrive through followPublished, while state_ publishes
 * nothing, so code that changes the selection calls refresh() itself. Rows are rebuilt on each
 * refresh, but the editor is kept as long as the selected id stays the same.
 */
#include "workflow_editor/pane/workflows_pane.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "model/app_model.hpp"
#include "platform/symbol_icons.hpp"
#include "ui/buttons.hpp"
#include "ui/follow_published.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/list_rows.hpp"
#include "ui/pane_header.hpp"
#include "ui/separator_line.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/symbol_view.hpp"
#include "ui/token_label.hpp"
#include "workflow_editor/palette/node_palette.hpp"
#include "workflow_editor/pane/arrow_popover.hpp"
#include "workflow_editor/pane/validation_status.hpp"
#include "workflow_editor/pane/workflow_list_edits.hpp"
#include "workflow_editor/pane/workflow_row.hpp"

namespace vesk {
WorkflowsPane::WorkflowsPane(AppModel& model, Confirmer& confirmer, SymbolIcons& symbols, InspectorFactory inspectors,
                             QWidget* parent)
    : QWidget(parent), model_(model), confirmer_(confirmer), symbols_(symbols), inspectors_(std::move(inspectors)) {
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(spacing::none);

  auto* header = new PaneHeader("Workflows", std::nullopt, this);
  statusBox_ = new QWidget(header);
  auto* statusRow = new QHBoxLayout(statusBox_);
  statusRow->setContentsMargins(0, 0, 0, 0);
  statusRow->setSpacing(spacing::close);
  // Both symbols are made once, with their look taken from sample results: an empty list for
  // ready, a one-entry list for issues. refreshStatus() then just switches which one is visible.
  readySymbol_ =
      new SymbolView(symbols_, validationStatus({}).symbol, 12, &SettingsTokens::fg, QSize(14, 14), statusBox_);
  readySymbol_->setFixedColour(validationStatus({}).colour);
  issuesSymbol_ =
      new SymbolView(symbols_, validationStatus({""}).symbol, 12, &SettingsTokens::fg, QSize(14, 14), statusBox_);
  issuesSymbol_->setFixedColour(validationStatus({""}).colour);
  statusText_ = new TokenLabel("", &SettingsTokens::fg, kitFont(textSize::callout), TokenLabel::Lines::one, statusBox_);
  statusRow->addWidget(readySymbol_);
  statusRow->addWidget(issuesSymbol_);
  statusRow->addWidget(statusText_);
  header->addAction(statusBox_);
  addNode_ = new ControlButton("Add Node", true, false, header);
  addNode_->setSymbol(symbols_, "plus");
  QObject::connect(addNode_, &QAbstractButton::clicked, this, [this] { togglePalette(); });
  header->addAction(addNode_);
  stack->addWidget(header);
  stack->addWidget(new SeparatorLine(Qt::Horizontal, this));

  // The palette: a popover under the button. However it closes, showPalette follows.
  palette_ = new NodePalette(symbols_, [this](const NodeKind& kind) {
    addNode(model_, state_, kind);
    // Hiding sends the popup a Hide event, through which eventFilter() resets showPalette.
    popup_->hide();
    // The model change reaches the pane by itself, but addNode is also handed state_, which
    // nothing follows, so the editor is told directly.
    if (editor_) editor_->selectionChanged();
  });
  // The palette was made without a parent; the popover's layout takes it in as a child.
  popup_ = new ArrowPopover(palette_, this);
  popup_->installEventFilter(this);

  auto* body = new QHBoxLayout;
  body->setSpacing(spacing::none);
  auto* listColumn = new QWidget(this);
  listColumn->setFixedWidth(200);
  auto* list = new QVBoxLayout(listColumn);
  list->setContentsMargins(8, 10, 8, 10);
  list->setSpacing(spacing::tight);
  // rowsScrollArea sets rowsLayout_, the layout that rebuildRows() later fills.
  list->addWidget(rowsScrollArea(rowsLayout_, listColumn), 1);

  auto* toolbar = new QHBoxLayout;
  toolbar->setContentsMargins(0, 6, 0, 0);
  toolbar->setSpacing(spacing::tight);
  plus_ = new SymbolButton(symbols_, "plus", 13, &SettingsTokens::fg2, QSize(24, 22), listColumn);
  plus_->setToolTip("New Workflow");
  QObject::connect(plus_, &QAbstractButton::clicked, this, [this] {
    addWorkflow(model_, state_);
    // Needed besides the model's own notice, because the new selection lives in state_.
    refresh();
  });
  minus_ = new SymbolButton(symbols_, "minus", 13, &SettingsTokens::fg2, QSize(24, 22), listColumn);
  minus_->setToolTip("Delete Workflow");
  minus_->setDisabledOpacity(0.35);
  QObject::connect(minus_, &QAbstractButton::clicked, this, [this] {
    confirmDelete(model_, confirmer_, state_);
    refresh();
  });
  // The ellipsis opens its menu on press, like the other menu buttons of the desktop.
  more_ = new SymbolButton(symbols_, "ellipsis", 13, &SettingsTokens::fg2, QSize(24, 22), listColumn);
  QObject::connect(more_, &QAbstractButton::pressed, this, [this] {
    // The menu grabs the mouse, so the button may never see the release and would stay drawn as
    // pressed.
    more_->setDown(false);
    menu_->popup(more_->mapToGlobal(QPoint(0, more_->height())));
  });
  menu_ = new QMenu(more_);
  duplicate_ = menu_->addAction("Duplicate", this, [this] {
    duplicateSelected(model_, state_);
    refresh();
  });
  // This touches the model and not the selection, so the refresh through followPublished is
  // enough.
  menu_->addAction("Add Example Workflows", this, [this] { addExamples(model_); });
  toolbar->addWidget(plus_);
  toolbar->addWidget(minus_);
  toolbar->addStretch(1);
  toolbar->addWidget(more_);
  list->addLayout(toolbar);
  body->addWidget(listColumn);
  body->addWidget(new SeparatorLine(Qt::Vertical, this));

  auto* editorHost = new QWidget(this);
  editorArea_ = new QVBoxLayout(editorHost);
  editorArea_->setContentsMargins(0, 0, 0, 0);
  empty_ = new QWidget(editorHost);
  auto* emptyLayout = new QVBoxLayout(empty_);
  emptyLayout->setSpacing(spacing::loose);
  emptyLayout->addStretch(1);
  emptyLayout->addWidget(new SymbolView(symbols_, "point.3.connected.trianglepath.dotted", 40, &SettingsTokens::fg3,
                                        QSize(56, 48), empty_),
                         0, Qt::AlignHCenter);
  emptyLayout->addWidget(new TokenLabel("Select a workflow, or press + to create one.", &SettingsTokens::fg2,
                                        kitFont(textSize::body), TokenLabel::Lines::one, empty_),
                         0, Qt::AlignHCenter);
  emptyLayout->addStretch(1);
  editorArea_->addWidget(empty_);
  body->addWidget(editorHost, 1);
  stack->addLayout(body, 1);

  // These lines come last because refresh() uses the buttons, labels and layouts created above.
  // The shortcut and refused hotkeys affect the problems but not the list, so changes to them
  // update the status alone.
  followPublished(*this, model_.workflows, [this] { refresh(); });
  followPublished(*this, model_.settings, [this] { refreshStatus(); });
  followPublished(*this, model_.refusedWorkflowHotkeys, [this] { refreshStatus(); });
  // Choosing before the first refresh lets the pane open with an editor when there is a workflow
  // to show.
  selectFirstIfNone(state_, model_);
  refresh();
}

void WorkflowsPane::select(std::optional<std::string> id) {
  selectWorkflow(state_, std::move(id));
  refresh();
}

void WorkflowsPane::togglePalette() {
  // The flag is flipped first and the popup made to follow it. This relies on eventFilter()
  // clearing the flag when the popup closes by other means; otherwise the next click would hide a
  // popup that is already gone.
  state_.showPalette = !state_.showPalette;
  if (!state_.showPalette) return popup_->hide();
  popup_->showUnder(*addNode_);
}

bool WorkflowsPane::eventFilter(QObject* watched, QEvent* event) {
  if (watched == popup_ && event->type() == QEvent::Hide) state_.showPalette = false;
  // The event is observed and still passed on, so the popup handles its own hiding.
  return QWidget::eventFilter(watched, event);
}

void WorkflowsPane::paintEvent(QPaintEvent*) {
  const auto& t = tokensOf(this);
  QPainter painter(this);
  painter.fillRect(rect(), t.win);
  // The empty state stands on the canvas colour, as the canvas it replaces.
  if (empty_->isVisible()) painter.fillRect(QRect(empty_->mapTo(this, QPoint()), empty_->size()), t.canvas);
}

// Brings all parts in line with the model and state_. It can run twice for one action, once from
// the model's notice and once from the callback; the second run rebuilds the rows again but keeps
// the editor, since the id is then unchanged.
void WorkflowsPane::refresh() {
  const auto& workflows = model_.workflows.get();
  const auto index = selectedIndex(workflows, state_.selection);
  // The index is empty both without a selection and when the selected id is not in the list; a
  // node can be added only to a workflow that is there.
  addNode_->setEnabled(index.has_value());
  minus_->setEnabled(state_.selection.has_value());
  duplicate_->setEnabled(state_.selection.has_value());
  refreshStatus();
  rebuildRows();
  showEditor();
}

void WorkflowsPane::refreshStatus() {
  const auto& workflows = model_.workflows.get();
  const auto index = selectedIndex(workflows, state_.selection);
  statusBox_->setVisible(index.has_value());
  // The old text stays in the hidden box and is overwritten before the box is filled for another
  // workflow.
  if (!index) return;
  const auto status = validationStatus(workflowProblems(model_, workflows[*index]));
  statusText_->setText(QString::fromStdString(status.text));
  statusText_->setFixedColour(status.colour);
  // An empty tooltip stands for ready here, so exactly one of the two symbols is shown.
  readySymbol_->setVisible(status.tooltip.empty());
  issuesSymbol_->setVisible(!status.tooltip.empty());
  statusBox_->setToolTip(QString::fromStdString(status.tooltip));
  statusText_->setToolTip(QString::fromStdString(status.tooltip));
}

void WorkflowsPane::rebuildRows() {
  discardListRows(rows_);
  for (const auto& workflow : model_.workflows.get()) {
    // Both callbacks carry their own copy of the id rather than an index or a reference, so they
    // still name the right workflow after the list has been reordered or changed. Selecting a row
    // leads back here through select() and refresh(), which replaces the rows.
    const auto id = workflow.id;
    auto* row = new WorkflowRow(
        workflow, state_.selection == id, symbols_, [this, id] { select(id); },
        [this, id](bool on) { model_.updateWorkflow(id, [on](Workflow& w) { w.isEnabled = on; }); });
    appendListRow(*rowsLayout_, rows_, row);
  }
}

// Shows the editor of the selected workflow, or the empty state when there is none. A selection
// whose id is not in the list counts as none, so deleting the edited workflow also removes its
// editor.
void WorkflowsPane::showEditor() {
  const auto index = selectedIndex(model_.workflows.get(), state_.selection);
  const std::optional<std::string> id = index ? state_.selection : std::nullopt;
  // Asking for the folder makes it; an id that is not one folder name gets none.
  if (id) model_.workflowDirectory(*id);
  // Comparing ids keeps the same editor while its workflow is being edited, as each edit in the
  // model comes back through refresh(). Without this check the editor would be rebuilt at every
  // change.
  if (id != editorID_) {
    if (editor_) {
      // deleteLater() waits for the event loop, so the old editor is hidden now to keep it from
      // showing beside its successor. The delay also lets any of its code that is still running
      // finish.
      editor_->hide();
      editor_->deleteLater();
      editor_ = nullptr;
    }
    editorID_ = id;
    if (id) {
      editor_ = new WorkflowEditorView(model_, *id, state_.selectedNodeID, symbols_, inspectors_);
      // The layout gives the editor its parent, and with it an owner.
      editorArea_->addWidget(editor_);
    }
  }
  empty_->setVisible(!id);
}

}  // namespace vesk
