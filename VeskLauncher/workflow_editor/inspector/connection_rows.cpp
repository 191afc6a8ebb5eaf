/*
 * Plain lookups and edits behind the inspector's connections list, working on a workflow passed in
 * and holding no state but a constant list of modifiers. Connections are found by a linear search
 * on their id, so an id that no longer exists is answered with a default or false.
 */
#include "workflow_editor/inspector/connection_rows.hpp"

#include "workflow_editor/canvas/node_text.hpp"

namespace vesk {

std::vector<WorkflowConnection> outgoing(const Workflow& workflow, const std::string& nodeID) {
  std::vector<WorkflowConnection> out;
  for (const auto& connection : workflow.connections)
    if (connection.from == nodeID) out.push_back(connection);
  return out;
}

std::string nodeLabel(const Workflow& workflow, const std::string& nodeID) {
  const WorkflowNode* node = workflow.node(nodeID);
  return node ? nodeTitle(*node) : "?";
}

// The order matters to callers that store a choice as an index: the connections menu maps index 2
// to option.
const std::vector<ConnectionModifier>& modifierChoices() {
  static const std::vector<ConnectionModifier> choices{ConnectionModifier::none, ConnectionModifier::command,
                                                       ConnectionModifier::option, ConnectionModifier::shift,
                                                       ConnectionModifier::control};
  return choices;
}

std::string modifierLabel(ConnectionModifier modifier) {
  if (modifier == ConnectionModifier::none) return "Always";
  return keyName(modifier) + " held";
}

std::optional<std::string> portBadge(const NodeKind& kind, const std::string& fromPort) {
  if (kind.outputPorts().size() <= 1) return std::nullopt;
  // With several ports, any name other than "true" gives "F".
  return fromPort == "true" ? "T" : "F";
}

ConnectionModifier connectionModifier(const Workflow& workflow, const std::string& connectionID) {
  for (const auto& connection : workflow.connections)
    if (connection.id == connectionID) return connection.modifier;
  return ConnectionModifier::none;
}

bool setConnectionModifier(Workflow& workflow, const std::string& connectionID, ConnectionModifier modifier) {
  for (auto& connection : workflow.connections) {
    if (connection.id != connectionID) continue;
    // Changed in place, so the connection keeps its id and its position in the list.
    connection.modifier = modifier;
    return true;
  }
  return false;
}

}  // namespace vesk
