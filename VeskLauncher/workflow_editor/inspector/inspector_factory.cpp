/*
 * Returns a closure that looks the node up at the moment of the call, so an id whose node is gone
 * falls through to the workflow's settings.
 */
#include "workflow_editor/inspector/inspector_factory.hpp"

#include "workflow_editor/inspector/node_inspector.hpp"
#include "workflow_editor/inspector/workflow_settings_inspector.hpp"

namespace vesk {

InspectorFactory inspectorFactory(InspectorServices services) {
  return [services](const std::string& workflowID, const std::optional<std::string>& nodeID) -> QWidget* {
    AppModel& model = services.model;
    const NodeSource source(model, workflowID, nodeID.value_or(""));
    if (nodeID && source.node()) {
      return new NodeInspector(
          model, workflowID, *nodeID, services.executor, services.recorder, [&model, workflowID, node = *nodeID] {
            // Both ids are captured by copy, because this callback runs after the factory call's
            // arguments are gone.
            model.updateWorkflow(workflowID, [&](Workflow& workflow) { workflow.removeNode(node); });
          });
    }
    return new WorkflowSettingsInspector(model, workflowID, services.recorder.symbols);
  };
}

}  // namespace vesk
