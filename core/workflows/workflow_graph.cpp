/*
 * Reads and edits a workflow's graph by scanning its two vectors; no index is kept, so there is
 * nothing to refresh after a change. Edits made through `connect` keep the graph free of new
 * cycles, because it asks `hasPath` before it appends. `connectionsFrom` is the lookup that picks
 * the next branches for a port and a held modifier.
 */
#include <algorithm>
#include <unordered_set>

#include "foundation/uuid.hpp"
#include "workflows/workflow.hpp"

namespace vesk {

std::vector<WorkflowNode> Workflow::triggers() const {
  std::vector<WorkflowNode> out;
  for (const auto& each : nodes)
    if (each.kind.category() == NodeKind::Category::input) out.push_back(each);
  return out;
}

const WorkflowNode* Workflow::node(const std::string& id) const {
  for (const auto& each : nodes)
    if (each.id == id) return &each;
  return nullptr;
}

WorkflowNode Workflow::addNode(const NodeKind& kind, CanvasPoint at) {
  nodes.push_back(WorkflowNode{newUUID(), at, kind, ""});
  // Returned as a copy, so the caller's node stays usable when `nodes` grows and moves its
  // elements.
  return nodes.back();
}

void Workflow::removeNode(const std::string& id) {
  std::erase_if(nodes, [&](const WorkflowNode& each) { return each.id == id; });
  std::erase_if(connections, [&](const WorkflowConnection& each) { return each.from == id || each.to == id; });
}

void Workflow::removeConnection(const std::string& id) {
  std::erase_if(connections, [&](const WorkflowConnection& each) { return each.id == id; });
}

bool Workflow::connect(const std::string& from, const std::string& port, const std::string& to,
                       ConnectionModifier modifier) {
  if (from == to) return false;
  const WorkflowNode* target = node(to);
  if (!target) return false;
  if (target->kind.category() == NodeKind::Category::input) return false;
  const WorkflowNode* source = node(from);
  if (!source) return false;
  auto ports = source->kind.outputPorts();
  if (std::find(ports.begin(), ports.end(), port) == ports.end()) return false;
  // The same two nodes may be joined again through another port or with another modifier; a full
  // match of all four is refused.
  for (const auto& each : connections)
    if (each.from == from && each.to == to && each.fromPort == port && each.modifier == modifier) return false;
  // A connection from -> to closes a cycle exactly when `to` already leads back to `from`. With a
  // -> b and b -> c in place, c -> a is refused because a reaches c.
  if (hasPath(to, from)) return false;
  connections.push_back(WorkflowConnection{newUUID(), from, port, to, modifier});
  return true;
}

bool Workflow::hasPath(const std::string& from, const std::string& to) const {
  std::vector<std::string> stack{from};
  std::unordered_set<std::string> visited;
  while (!stack.empty()) {
    std::string current = std::move(stack.back());
    stack.pop_back();
    if (current == to) return true;
    // Workflows read from a file do not pass through `connect` and may hold a cycle; without this
    // check such a graph would keep the loop running for ever.
    if (!visited.insert(current).second) continue;
    for (const auto& each : connections)
      if (each.from == current) stack.push_back(each.to);
  }
  return false;
}

std::vector<WorkflowConnection> Workflow::connectionsFrom(const std::string& nodeID, const std::string& port,
                                                          ConnectionModifier held) const {
  std::vector<WorkflowConnection> fromPort;
  for (const auto& each : connections)
    if (each.from == nodeID && each.fromPort == port) fromPort.push_back(each);
  auto withModifier = [&](ConnectionModifier modifier) {
    std::vector<WorkflowConnection> out;
    for (const auto& each : fromPort)
      if (each.modifier == modifier) out.push_back(each);
    return out;
  };
  // The fallback is decided for the whole port: one connection with the held modifier is enough to
  // leave out all its plain ones.
  if (held != ConnectionModifier::none) {
    auto chosen = withModifier(held);
    if (!chosen.empty()) return chosen;
  }
  return withModifier(ConnectionModifier::none);
}

}  // namespace vesk
