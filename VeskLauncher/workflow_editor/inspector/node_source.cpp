/*
 * Resolves a workflow and node by id on each call and sends edits to the model. Holding ids
 * instead of pointers means a lookup made after the list changed finds the current node, or none.
 */
#include "workflow_editor/inspector/node_source.hpp"

#include "model/app_model.hpp"
#include "workflow_editor/inspector/kind_fields.hpp"
#include "workflow_editor/pane/workflow_list_edits.hpp"

namespace vesk {

NodeSource::NodeSource(AppModel& model, std::string workflowID, std::string nodeID)
    : model_(model), workflowID_(std::move(workflowID)), nodeID_(std::move(nodeID)) {}

const Workflow* NodeSource::workflow() const { return workflowWithID(model_.workflows.get(), workflowID_); }

const WorkflowNode* NodeSource::node() const {
  const Workflow* workflow = this->workflow();
  return workflow ? workflow->node(nodeID_) : nullptr;
}

void NodeSource::editKind(std::size_t caseIndex, const std::function<void(NodeKind&)>& edit) const {
  const WorkflowNode* node = this->node();
  // Checked first so that a control left from another case does not start a model update at all;
  // the inner call checks again on the nodes it is given.
  if (!node || node->kind.payload.index() != caseIndex) return;
  // The vesk:: prefix is needed because the member function of the same name hides the free one.
  model_.updateWorkflow(workflowID_,
                        [&](Workflow& workflow) { vesk::editKind(workflow.nodes, nodeID_, caseIndex, edit); });
}

void NodeSource::editNode(const std::function<void(WorkflowNode&)>& edit) const {
  model_.updateNode(workflowID_, nodeID_, edit);
}

void NodeSource::editWorkflow(const std::function<void(Workflow&)>& edit) const {
  model_.updateWorkflow(workflowID_, edit);
}

}  // namespace vesk
