#pragma once
// A workflow: a small directed graph of nodes joined by connections from named output ports.
// Everything here is a plain value; nodes refer to each other only by id.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "workflows/connection_modifier.hpp"
#include "workflows/node_kind.hpp"

namespace vesk {

// Where a node's card sits on the editor canvas, in canvas points.
struct CanvasPoint {
  double x = 0;
  double y = 0;
  bool operator==(const CanvasPoint&) const = default;
};

struct WorkflowNode {
  std::string id;
  CanvasPoint position;
  NodeKind kind;
  std::string note;
  bool operator==(const WorkflowNode&) const = default;
};

struct WorkflowConnection {
  std::string id;
  std::string from;      // source node id
  std::string fromPort;  // "out", "true" or "false"
  std::string to;        // target node id
  ConnectionModifier modifier = ConnectionModifier::none;
  bool operator==(const WorkflowConnection&) const = default;
};

struct Workflow {
  std::string id;  // also names the workflow's script folder
  std::string name;
  std::string summary;
  bool isEnabled = true;                        // a disabled workflow has no launcher entries and no hot keys
  std::vector<WorkflowNode> nodes;              // order matters: lookups take the first match
  std::vector<WorkflowConnection> connections;  // order matters: runs follow branches in it
  std::map<std::string, std::string> variables;
  bool createdByAgent = false;
  bool pendingReview = false;

  bool operator==(const Workflow&) const = default;

  // Graph reading and editing. Changes keep the order of what they do not remove and
  // append what they add.

  // The start nodes (keyword, hotkey, script filter, list filter), in node order.
  std::vector<WorkflowNode> triggers() const;
  // The first node with that id, or null. The pointer lives until the nodes change.
  const WorkflowNode* node(const std::string& id) const;
  // Appends a node with a fresh id and an empty note; returns it.
  WorkflowNode addNode(const NodeKind& kind, CanvasPoint at);
  // Removes every node with the id and every connection from or to it.
  void removeNode(const std::string& id);
  void removeConnection(const std::string& id);
  // Appends a connection unless it would be a self loop, lead into a start node or a missing
  // node, leave from a port the source does not have, repeat an existing connection, or close
  // a cycle. True when it was appended.
  bool connect(const std::string& from, const std::string& port, const std::string& to, ConnectionModifier modifier);
  // Whether `to` can be reached from `from` by following connections (a node reaches itself).
  bool hasPath(const std::string& from, const std::string& to) const;
  // The connections a run follows from a node's port while `held` is held: the port's
  // connections with exactly that modifier when there are any, else its plain ones.
  std::vector<WorkflowConnection> connectionsFrom(const std::string& nodeID, const std::string& port,
                                                  ConnectionModifier held) const;
};

// The file form (see workflow_json.cpp). Reading is lenient for workflows and nodes and
// strict for everything else; a failure anywhere is a DecodeError naming the key path.
void to_json(nlohmann::json& j, const CanvasPoint& point);  // throws for a coordinate that is not finite
void from_json(const nlohmann::json& j, CanvasPoint& point);
void to_json(nlohmann::json& j, const WorkflowNode& node);
void from_json(const nlohmann::json& j, WorkflowNode& node);
void to_json(nlohmann::json& j, const WorkflowConnection& connection);
void from_json(const nlohmann::json& j, WorkflowConnection& connection);
void to_json(nlohmann::json& j, const Workflow& workflow);
void from_json(const nlohmann::json& j, Workflow& workflow);
// The whole file: an array of workflows, every element of which must read.
void from_json(const nlohmann::json& j, std::vector<Workflow>& workflows);

}  // namespace vesk
