/*
 * Builds the workflow's settings panel and keeps it in step with the model. The controls hold no
 * workflow: they look it up by id for each read and write through model_.updateWorkflow, and
 * published changes come back through refresh. The variables text is the exception, being filled
 * once and from then on only read. The issues have a path of their own, refreshIssues to
 * showIssues, because settings and refused hotkeys affect them as well as the workflow.
 */
#include "workflow_editor/inspector/workflow_settings_inspector.hpp"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "model/app_model.hpp"
#include "ui/focus_ring.hpp"
#include "ui/follow_published.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/symbol_view.hpp"
#include "ui/token_label.hpp"
#include "ui/vesk_switch.hpp"
#include "workflow_editor/inspector/control_box.hpp"
#include "workflow_editor/inspector/inspector_column.hpp"
#include "workflow_editor/inspector/inspector_field.hpp"
#include "workflow_editor/inspector/variables_text.hpp"
#include "workflow_editor/pane/validation_status.hpp"
#include "workflow_editor/pane/workflow_list_edits.hpp"

namespace vesk {
namespace {

// The variables editor: monospaced text on a rounded control-coloured box (5 points of
// margin beside the text, 6 above and below) that is 110 points high by preference, between
// 90 and 220; the editor's own background is hidden.
class VariablesEditor final : public QPlainTextEdit {
 public:
  explicit VariablesEditor(QWidget* parent) : QPlainTextEdit(parent) {
    setFrameShape(QFrame::NoFrame);
    setFont(kitMonospacedFont(textSize::callout));
    // The surrounding box adds 6 points above and 6 below, so 12 is taken off here and in the
    // other heights: 78 in the editor makes 90 for the box. Changing the box's margins means
    // changing these numbers too.
    setMinimumHeight(90 - 12);
    setMaximumHeight(220 - 12);
    // Drops the document's own margin, which would otherwise add to the box's 5 and 6 points.
    document()->setDocumentMargin(0);
    // The viewport would otherwise fill itself and cover the box's rounded background.
    viewport()->setAutoFillBackground(false);
    setAccessibleName("Variables");
  }
  QSize sizeHint() const override { return {QPlainTextEdit::sizeHint().width(), 110 - 12}; }

 protected:
  bool event(QEvent* event) override {
    // Polish sets the colours before the first showing, and the token event sets them again when
    // the palette changes.
    if (event->type() == tokensChangeEvent() || event->type() == QEvent::Polish)
      applyTextColours(*this, &SettingsTokens::fg);
    return QPlainTextEdit::event(event);
  }
};

QString qt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

WorkflowSettingsInspector::WorkflowSettingsInspector(AppModel& model, std::string workflowID, SymbolIcons& symbols,
                                                     QWidget* parent)
    : QScrollArea(parent), model_(model), workflowID_(std::move(workflowID)), symbols_(symbols) {
  QVBoxLayout* column = makeInspectorColumn(*this);
  // Read after the column is made, since a scroll area's widget() is null until its content has
  // been set. The labels and controls below take it as their parent.
  QWidget* content = widget();

  auto* header = new QVBoxLayout;
  header->setSpacing(spacing::none);
  header->addWidget(new TokenLabel("Workflow", &SettingsTokens::fg, kitFont(textSize::heading, QFont::DemiBold),
                                   TokenLabel::Lines::one, content));
  header->addWidget(new TokenLabel("Select a node to edit it.", &SettingsTokens::fg2, kitFont(textSize::footnote),
                                   TokenLabel::Lines::wrapped, content));
  column->addLayout(header);

  // Makes a binding for one text member, so the name and the description share the same code. It
  // keeps the id and the member pointer but no Workflow pointer, which could dangle once the
  // model's list changes. A workflow that is no longer there reads as empty text.
  const auto field = [this](std::string Workflow::*member) {
    return Binding<std::string>{[this, member] {
                                  const Workflow* workflow = workflowWithID(model_.workflows.get(), workflowID_);
                                  return workflow ? workflow->*member : std::string();
                                },
                                [this, member](const std::string& value) {
                                  model_.updateWorkflow(workflowID_,
                                                        [&](Workflow& workflow) { workflow.*member = value; });
                                }};
  };
  name_ = new InspectorField("Name", field(&Workflow::name), std::nullopt, false, false, content);
  column->addWidget(name_);
  description_ = new InspectorField("Description", field(&Workflow::summary), std::nullopt, false, true, content);
  column->addWidget(description_);

  auto* enabledRow = new QHBoxLayout;
  enabledRow->addWidget(
      new TokenLabel("Enabled", &SettingsTokens::fg, kitFont(textSize::subhead), TokenLabel::Lines::one, content));
  enabledRow->addStretch(1);
  enabled_ = new VeskSwitch(content);
  enabled_->setAccessibleName("Enabled");
  enabled_->bind(Binding<bool>{[this] {
                                 const Workflow* workflow = workflowWithID(model_.workflows.get(), workflowID_);
                                 return workflow && workflow->isEnabled;
                               },
                               [this](const bool& on) {
                                 model_.updateWorkflow(workflowID_, [&](Workflow& workflow) {
                                   // The rule is kept at the write as well as by the disabled
                                   // switch, so a workflow awaiting review keeps its isEnabled
                                   // value even if the switch is toggled before refresh has locked
                                   // it.
                                   if (!workflow.pendingReview) workflow.isEnabled = on;
                                 });
                               }});
  enabledRow->addWidget(enabled_);
  column->addLayout(enabledRow);

  auto* variablesBlock = new QVBoxLayout;
  variablesBlock->setSpacing(spacing::compact);
  variablesBlock->addWidget(
      new TokenLabel("Variables", &SettingsTokens::fg2, kitFont(textSize::callout), TokenLabel::Lines::one, content));
  auto* variablesBox = new ControlBox(7, content);
  setFocusRingBox(*variablesBox, 7);
  auto* boxLayout = new QVBoxLayout(variablesBox);
  boxLayout->setContentsMargins(5, 6, 5, 6);
  variables_ = new VariablesEditor(variablesBox);
  boxLayout->addWidget(variables_);
  variablesBlock->addWidget(variablesBox);
  variablesBlock->addWidget(
      new TokenLabel("One name=value per line. Use as {var:name} in nodes, or as environment variables in scripts.",
                     &SettingsTokens::fg3, kitFont(textSize::footnote), TokenLabel::Lines::wrapped, content));
  column->addLayout(variablesBlock);
  // Filled once; from then on only the user's edits are parsed back into the workflow.
  if (const Workflow* workflow = workflowWithID(model_.workflows.get(), workflowID_)) {
    loading_ = true;
    variables_->setPlainText(qt(formatVariables(workflow->variables)));
    loading_ = false;
  }
  // Connected after the fill, so merely opening the panel writes nothing back. Otherwise a stored
  // name such as " a" would be parsed as "a" and saved under that name. Each later change replaces
  // the whole map: deleting a line removes its variable, and a half-typed line without "=" is left
  // out until it is complete.
  QObject::connect(variables_, &QPlainTextEdit::textChanged, this, [this] {
    if (loading_) return;
    auto parsed = parseVariables(variables_->toPlainText().toStdString());
    // The edit moves from a local captured by reference, so updateWorkflow has to run it before
    // returning, and no more than once.
    model_.updateWorkflow(workflowID_, [&](Workflow& workflow) { workflow.variables = std::move(parsed); });
  });

  issues_ = new QWidget(content);
  auto* issuesBlock = new QVBoxLayout(issues_);
  issuesBlock->setContentsMargins(0, 0, 0, 0);
  issuesBlock->setSpacing(spacing::regular);
  issuesBlock->addWidget(
      new TokenLabel("Issues", &SettingsTokens::fg2, kitFont(textSize::callout), TokenLabel::Lines::one, issues_));
  issueLines_ = new QVBoxLayout;
  issueLines_->setSpacing(spacing::regular);
  issuesBlock->addLayout(issueLines_);
  column->addWidget(issues_);
  column->addStretch(1);

  // These come last because the callbacks use the controls and the issues block made above.
  followPublished(*this, model_.workflows, [this] { refresh(); });
  followPublished(*this, model_.settings, [this] { refreshIssues(); });
  followPublished(*this, model_.refusedWorkflowHotkeys, [this] { refreshIssues(); });
}

// Brings the controls up to date after a change to the workflows. The variables editor is left out
// on purpose: filling it again during typing would sort the lines, drop unfinished ones and reset
// the cursor.
void WorkflowSettingsInspector::refresh() {
  const auto& workflows = model_.workflows.get();
  const Workflow* workflow = workflowWithID(workflows, workflowID_);
  // If the workflow has been removed, the panel keeps what it last showed.
  if (!workflow) return;
  name_->refresh();
  description_->refresh();
  enabled_->refresh();
  enabled_->setEnabled(!workflow->pendingReview);
  enabled_->setToolTip(workflow->pendingReview ? "Approve this workflow to enable it" : "");
  refreshIssues();
}

void WorkflowSettingsInspector::refreshIssues() {
  if (const Workflow* workflow = workflowWithID(model_.workflows.get(), workflowID_))
    showIssues(workflowProblems(model_, *workflow));
}

void WorkflowSettingsInspector::showIssues(const std::vector<std::string>& problems) {
  // Must come before the early return below: shownProblems_ starts empty, so a first call without
  // problems returns there, and the block has to be hidden by then.
  issues_->setVisible(!problems.empty());
  // refresh runs for each published change to the workflows, so an unchanged list keeps its
  // widgets instead of having them rebuilt.
  if (problems == shownProblems_) return;
  shownProblems_ = problems;
  // takeAt hands over the layout item but not the widget in it, so both are released here: the
  // item at once, the line when control is back in the event loop.
  while (QLayoutItem* item = issueLines_->takeAt(0)) {
    if (QWidget* line = item->widget()) line->deleteLater();
    delete item;
  }
  // The labels are children of the lines being deleted; keeping their pointers would leave
  // issueTexts reading freed objects.
  issueLabels_.clear();
  // Lines go by position: the same message may come twice.
  for (const std::string& problem : problems) {
    auto* line = new QWidget(issues_);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing::compact);
    auto* mark = new SymbolView(symbols_, "exclamationmark.triangle", 12, &SettingsTokens::fg, QSize(14, 16), line);
    mark->setFixedColour(SettingsTokens::warning());
    // Aligned to the top so that the mark stays beside the first line when a long message wraps.
    row->addWidget(mark, 0, Qt::AlignTop);
    auto* text =
        new TokenLabel(qt(problem), &SettingsTokens::fg, kitFont(textSize::callout), TokenLabel::Lines::wrapped, line);
    // Keeps characters such as "<" in a message literal instead of letting them be read as markup.
    text->setTextFormat(Qt::PlainText);
    text->setFixedColour(SettingsTokens::warning());
    row->addWidget(text, 1);
    issueLines_->addWidget(line);
    issueLabels_.push_back(text);
  }
}

// Reads the labels and not shownProblems_, so it returns the texts the lines hold, in their order
// on screen.
std::vector<QString> WorkflowSettingsInspector::issueTexts() const {
  std::vector<QString> out;
  for (const TokenLabel* label : issueLabels_) out.push_back(label->text());
  return out;
}

}  // namespace vesk
