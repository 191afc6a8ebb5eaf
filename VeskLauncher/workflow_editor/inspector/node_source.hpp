#pragma once
// One node of one workflow in the model, looked up afresh by id at every read and write, so
// an inspector never writes back a copy it kept. Writes to a node or workflow that is gone
// are dropped. Main thread only; the model outlives it.
#include <cstddef>
#include <functional>
#include <string>

#include "workflows/workflow.hpp"

namespace vesk {

class AppModel;

class NodeSource {
 public:
  NodeSource(AppModel& model, std::string workflowID, std::string nodeID);

  AppModel& model() const { return model_; }
  const std::string& workflowID() const { return workflowID_; }
  const std::string& nodeID() const { return nodeID_; }
  // Null when gone; the pointers live until the model's workflows change.
  const Workflow* workflow() const;
  const WorkflowNode* node() const;

  // Changes the node's kind in place while it is still of case `caseIndex`.
  void editKind(std::size_t caseIndex, const std::function<void(NodeKind&)>& edit) const;
  void editNode(const std::function<void(WorkflowNode&)>& edit) const;
  void editWorkflow(const std::function<void(Workflow&)>& edit) const;

 private:
  AppModel& model_;
  std::string workflowID_;
  std::string nodeID_;
};

}  // namespace vesk
