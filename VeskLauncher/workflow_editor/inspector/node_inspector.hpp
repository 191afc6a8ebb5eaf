#pragma once
// The side panel of the workflow editor while a node is selected: the kind's header, the
// node's label, the fields of its kind, its outgoing connections, the test runner for input
// kinds and "Delete Node". It keeps no copy of the node: every control reads the node from
// the model by id and writes its own field at once; the panel follows every change of the
// model's workflows. Main thread only; the model, executor and services outlive it.
#include <functional>
#include <optional>
#include <string>

#include <QScrollArea>

#include "ui/shortcut_recorder.hpp"
#include "workflow_editor/inspector/node_source.hpp"

class QVBoxLayout;

namespace vesk {

class ConnectionsSection;
class InspectorField;
class KindEditor;
class NodeHeader;
class TestRunnerView;
class TextButton;
class WorkflowExecutor;

class NodeInspector final : public QScrollArea {
 public:
  // `onDelete` removes the node; the inspector changes nothing itself when it is pressed.
  NodeInspector(AppModel& model, std::string workflowID, std::string nodeID, WorkflowExecutor& executor,
                ShortcutRecorderServices services, std::function<void()> onDelete, QWidget* parent = nullptr);

  NodeHeader* header() const { return header_; }
  InspectorField* labelField() const { return label_; }
  KindEditor* kindEditor() const { return kindEditor_; }
  ConnectionsSection* connections() const { return connections_; }
  TestRunnerView* testRunner() const { return testRunner_; }
  TextButton* deleteButton() const { return delete_; }

 private:
  void refresh();

  NodeSource source_;
  ShortcutRecorderServices services_;
  QVBoxLayout* column_ = nullptr;
  std::optional<std::size_t> shownCase_;
  NodeHeader* header_ = nullptr;
  InspectorField* label_ = nullptr;
  KindEditor* kindEditor_ = nullptr;
  ConnectionsSection* connections_ = nullptr;
  TestRunnerView* testRunner_ = nullptr;
  TextButton* delete_ = nullptr;
};

}  // namespace vesk
