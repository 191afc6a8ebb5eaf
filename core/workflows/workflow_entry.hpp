#pragma once
#include <string>

#include "workflows/node_field_options.hpp"
#include "workflows/workflow_key.hpp"

namespace vesk {

// One launcher entry of a workflow: a keyword, script-filter or list-filter start node.
struct WorkflowEntry {
  std::string workflowID;
  std::string nodeID;
  std::string keyword;  // as stored, never empty
  std::string title;
  std::string subtitle;
  ArgumentRequirement argument = ArgumentRequirement::optional;
  std::string symbolName;

  WorkflowKey key() const { return WorkflowKey{workflowID, nodeID}; }
  // The launcher item id: "wf:" + workflow id + ":" + node id.
  std::string id() const { return key().id(); }

  bool operator==(const WorkflowEntry&) const = default;
};

}  // namespace vesk
