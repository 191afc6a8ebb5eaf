/*
 * Assembles the panel for one selected node and keeps it in step with the model. The constructor
 * builds the controls, several of them sharing source_, then ties refresh() to the model's
 * workflows. When those change, refresh() looks the node up again, replaces the header if the
 * kind's case differs, and passes the refresh on to the label, kind editor and connections. A
 * label edit goes the other way, through source_ into the model.
 */
#include "workflow_editor/inspector/node_inspector.hpp"

#include <QVBoxLayout>

#include "model/app_model.hpp"
#include "ui/buttons.hpp"
#include "ui/follow_published.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "workflow_editor/inspector/connections_section.hpp"
#include "workflow_editor/inspector/inspector_column.hpp"
#include "workflow_editor/inspector/inspector_field.hpp"
#include "workflow_editor/inspector/kind_editor.hpp"
#include "workflow_editor/inspector/node_header.hpp"
#include "workflow_editor/inspector/test_runner_view.hpp"

namespace vesk {
namespace {

bool isInput(const NodeKind& kind) { return kind.category() == NodeKind::Category::input; }

}  // namespace

NodeInspector::NodeInspector(AppModel& model, std::string workflowID, std::string nodeID, WorkflowExecutor& executor,
                             ShortcutRecorderServices services, std::function<void()> onDelete, QWidget* parent)
    : QScrollArea(parent), source_(model, std::move(workflowID), std::move(nodeID)), services_(services) {
  column_ = makeInspectorColumn(*this);
  QWidget* content = widget();

  // The label's two lambdas refer to the source_ member rather than the id parameters, which were
  // already moved from in the initializer list.
  const NodeSource& source = source_;
  label_ = new InspectorField("Label",
                              Binding<std::string>{[&source] {
                                                     const WorkflowNode* node = source.node();
                                                     return node ? node->note : std::string();
                                                   },
                                                   [&source](const std::string& note) {
                                                     source.editNode([&](WorkflowNode& node) { node.note = note; });
                                                   }},
                              std::nullopt, false, false, content);
  column_->addWidget(label_);
  kindEditor_ = new KindEditor(source_, services_, content);
  column_->addWidget(kindEditor_);
  connections_ = new ConnectionsSection(source_, services_.symbols, content);
  column_->addWidget(connections_);
  testRunner_ = new TestRunnerView(source_, executor, services_.symbols, content);
  column_->addWidget(testRunner_);
  column_->addSpacing(6);
  delete_ = new TextButton("Delete Node", kitFont(textSize::callout), &SettingsTokens::fg, content);
  delete_->setFixedColour(SettingsTokens::danger());
  QObject::connect(delete_, &QAbstractButton::clicked, this, [onDelete = std::move(onDelete)] {
    // Calling an empty std::function throws, so without a callback the button does nothing.
    if (onDelete) onDelete();
  });
  column_->addWidget(delete_, 0, Qt::AlignLeft);
  column_->addStretch(1);

  // Comes last: refresh() uses the label, kind editor, connections and test runner without null
  // checks, so they have to exist before it can run.
  followPublished(*this, model.workflows, [this] { refresh(); });
}

void NodeInspector::refresh() {
  const WorkflowNode* node = source_.node();
  if (!node) return;  // the host replaces an inspector whose node is gone
  // An empty shownCase_ equals no index, so the first refresh makes the header. Later ones keep it
  // until the payload moves to another case, for example from index 0 to 3.
  if (shownCase_ != node->kind.payload.index()) {
    shownCase_ = node->kind.payload.index();
    if (header_) {
      header_->hide();
      header_->deleteLater();
    }
    // Goes in at index 0, above the label; a previous header is already hidden and is deleted
    // later by the event loop.
    header_ = new NodeHeader(node->kind, services_.symbols, widget());
    column_->insertWidget(0, header_);
    testRunner_->setVisible(isInput(node->kind));
  }
  const std::string_view title = node->kind.title();
  label_->setPrompt(std::string(title));
  label_->refresh();
  kindEditor_->refresh();
  connections_->refresh();
}

}  // namespace vesk
