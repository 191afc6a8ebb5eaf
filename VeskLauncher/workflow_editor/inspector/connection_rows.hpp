#pragma once
// What the node inspector's connections list reads and writes: the connections leaving a
// node, the names of their targets, the modifier options and the condition's port badges.
// Every write goes by connection id against the workflow as it stands. Pure; any thread.
#include <optional>
#include <string>
#include <vector>

#include "workflows/workflow.hpp"

namespace vesk {

// The connections from `nodeID`, in the workflow's order.
std::vector<WorkflowConnection> outgoing(const Workflow& workflow, const std::string& nodeID);
// The name of the node with that id as the list shows it; "?" when there is none.
std::string nodeLabel(const Workflow& workflow, const std::string& nodeID);
// The modifier picker's choices in the keyboard's order: none, Ctrl, Alt, Shift, Super.
const std::vector<ConnectionModifier>& modifierChoices();
// "Always", "Ctrl held", "Alt held", "Shift held", "Super held".
std::string modifierLabel(ConnectionModifier modifier);
// "T" or "F" before a connection of a kind with more than one output port; nothing otherwise.
std::optional<std::string> portBadge(const NodeKind& kind, const std::string& fromPort);
// The modifier of the first connection with that id; `none` when there is none.
ConnectionModifier connectionModifier(const Workflow& workflow, const std::string& connectionID);
// Sets the modifier of the first connection with that id; false (nothing changed) without one.
bool setConnectionModifier(Workflow& workflow, const std::string& connectionID, ConnectionModifier modifier);

}  // namespace vesk
