#pragma once
// What the inspectors need in a test besides the settings fixture: a workflow executor over
// in-memory desktop services (runs are real, their actions recorded), and helpers that show
// an inspector at the side panel's width with every layout done.
#include <memory>

#include <QApplication>

#include "app/settings/settings_fixture.hpp"
#include "launcher/large_type_window.hpp"
#include "platform/testing/fake_active_application.hpp"
#include "platform/testing/memory_clipboard.hpp"
#include "platform/testing/recording_key_poster.hpp"
#include "platform/testing/recording_notifications.hpp"
#include "platform/testing/recording_workspace.hpp"
#include "services/workflow_executor.hpp"
#include "workflow_editor/inspector/inspector_factory.hpp"
#include "workflow_editor/inspector/node_inspector.hpp"
#include "workflow_editor/inspector/workflow_settings_inspector.hpp"

namespace vesk::testing {

class InspectorTest : public SettingsTest {
 protected:
  InspectorTest() { model().workflows.set({}); }  // a new data folder starts with the examples

  // What the inspectors use; `symbols` draws their symbols (by default rings that record the names).
  InspectorServices services(SymbolIcons& symbols) {
    return InspectorServices{model(), executor, {hotKeys_, beeper_, symbols}};
  }
  InspectorServices services() { return services(symbols_); }

  template <class Inspector>
  std::unique_ptr<Inspector> shown(Inspector* inspector, int height = 1400) {
    std::unique_ptr<Inspector> owned(inspector);
    owned->resize(290, height);
    owned->show();
    QApplication::processEvents();
    return owned;
  }
  std::unique_ptr<NodeInspector> nodeInspector(const std::string& workflowID, const std::string& nodeID,
                                               std::function<void()> onDelete = {}) {
    return shown(
        new NodeInspector(model(), workflowID, nodeID, executor, {hotKeys_, beeper_, symbols_}, std::move(onDelete)));
  }
  std::unique_ptr<WorkflowSettingsInspector> workflowInspector(const std::string& workflowID) {
    return shown(new WorkflowSettingsInspector(model(), workflowID, symbols_));
  }
  // Puts one workflow holding `kinds` (node ids n0, n1, ...) into the model.
  void store(const std::vector<NodeKind>& kinds, const std::string& id = "w", const std::string& name = "W",
             std::vector<WorkflowConnection> connections = {}) {
    Workflow workflow;
    workflow.id = id;
    workflow.name = name;
    for (std::size_t i = 0; i < kinds.size(); ++i)
      workflow.nodes.push_back({"n" + std::to_string(i), {}, kinds[i], ""});
    workflow.connections = std::move(connections);
    auto list = model().workflows.get();
    list.push_back(workflow);
    model().workflows.set(list);
  }
  const WorkflowNode& node(const std::string& id, const std::string& workflowID = "w") {
    for (const Workflow& workflow : model().workflows.get())
      if (workflow.id == workflowID) return *workflow.node(id);
    throw std::logic_error("no such workflow");
  }

  RecordingWorkspace workspace;
  MemoryClipboard clipboard;
  RecordingKeyPoster keys;
  FakeActiveApplicationTracker applications;
  TextInserter inserter{TextInserterServices{clipboard, keys, applications, scheduler_, notifications}};
  RecordingNotifications notifications;
  LargeTypeWindow largeType;
  WorkflowExecutor executor{WorkflowExecutorServices{
      model(), hotKeys_, DesktopWorkflowServices{workspace, clipboard, inserter, notifications, largeType}}};
};

}  // namespace vesk::testing
