/*
 * Exercises the graph operations of Workflow in memory: adding and finding nodes, connecting,
 * searching for paths, removing, and choosing the connections to follow. Connections refer to
 * nodes by id alone. Many tests therefore fill the vectors directly to reach states that connect
 * would refuse, such as repeated ids, cycles and ends without a node. connect is the guarded way
 * in and answers with false when a rule is broken.
 */
#include <gtest/gtest.h>

#include "workflows/workflow.hpp"

using namespace vesk;

namespace {

// This kind has the single port "out", which makes it a simple source and target. The condition
// below has the ports "true" and "false" instead and refuses "out".
const NodeKind kAction = NodeKind::LargeType{"{query}"};
const NodeKind kCondition = NodeKind::Condition{"{query}", ConditionOperator::isNotEmpty, ""};

// The values go by position: id, name, summary and the enabled flag, then three empty containers,
// then the flags for created by an agent and pending review.
Workflow emptyWorkflow() { return Workflow{"wf", "Test", "", true, {}, {}, {}, false, false}; }

// Lets a test choose the id, which addNode would generate, so ids can be short, repeated or
// meaningful.
WorkflowNode nodeWithID(std::string id, NodeKind kind) {
  return WorkflowNode{std::move(id), {0, 0}, std::move(kind), ""};
}

// The parameters are in another order than the fields, where the port stands between source and
// target. That way the modifier and port can be left out in most calls.
WorkflowConnection link(std::string id, std::string from, std::string to,
                        ConnectionModifier modifier = ConnectionModifier::none, std::string port = "out") {
  return WorkflowConnection{std::move(id), std::move(from), std::move(port), std::move(to), modifier};
}

// The order of the connections is kept, so comparing the ids also checks their order.
std::vector<std::string> idsOf(const std::vector<WorkflowConnection>& connections) {
  std::vector<std::string> out;
  for (const auto& each : connections) out.push_back(each.id);
  return out;
}

}  // namespace

TEST(WorkflowGraph, AddNodeAppendsWithFreshIdAndEmptyNote) {
  Workflow workflow = emptyWorkflow();
  auto first = workflow.addNode(kAction, {10, 20});
  auto second = workflow.addNode(kAction, {10, 20});
  ASSERT_EQ(workflow.nodes.size(), 2u);
  // The returned node must equal the stored one, including its generated id, because callers use
  // that id to connect it.
  EXPECT_EQ(workflow.nodes[0], first);
  EXPECT_EQ(workflow.nodes[1], second);
  EXPECT_NE(first.id, second.id);
  // A UUID in its usual text form has 36 characters: 32 digits and 4 hyphens.
  EXPECT_EQ(first.id.size(), 36u);
  EXPECT_EQ(first.position, (CanvasPoint{10, 20}));
  EXPECT_EQ(first.note, "");
}

TEST(WorkflowGraph, NodeLookupAndTriggers) {
  Workflow workflow = emptyWorkflow();
  workflow.nodes = {nodeWithID("x", kAction),
                    nodeWithID("h", NodeKind::Hotkey{}),
                    nodeWithID("x", kCondition),
                    nodeWithID("k", NodeKind::Keyword{}),
                    nodeWithID("s", NodeKind::ScriptFilter{}),
                    nodeWithID("l", NodeKind::ListFilter{})};
  ASSERT_NE(workflow.node("x"), nullptr);
  EXPECT_EQ(workflow.node("x")->kind, kAction);  // the first of two with the same id
  EXPECT_EQ(workflow.node("missing"), nullptr);

  // A hotkey without a recorded shortcut is still a start node.
  std::vector<std::string> triggerIDs;
  for (const auto& node : workflow.triggers()) triggerIDs.push_back(node.id);
  // The start nodes come in the order in which they are stored, and both nodes called "x" are left
  // out.
  EXPECT_EQ(triggerIDs, (std::vector<std::string>{"h", "k", "s", "l"}));
  EXPECT_TRUE(emptyWorkflow().triggers().empty());
}

TEST(WorkflowGraph, ConnectRefusals) {
  Workflow workflow = emptyWorkflow();
  workflow.nodes = {nodeWithID("a", kAction), nodeWithID("b", kAction), nodeWithID("c", kAction),
                    nodeWithID("cond", kCondition)};
  // Each start node gets the name of its kind as id, so the loop below can address them as
  // "keyword", "hotkey" and so on.
  for (auto input : {NodeKind(NodeKind::Keyword{}), NodeKind(NodeKind::Hotkey{}), NodeKind(NodeKind::ScriptFilter{}),
                     NodeKind(NodeKind::ListFilter{})})
    workflow.nodes.push_back(nodeWithID(std::string(input.caseName()), input));
  const auto none = ConnectionModifier::none;

  EXPECT_FALSE(workflow.connect("a", "out", "a", none));
  EXPECT_FALSE(workflow.connect("ghost", "out", "ghost", none));  // self loop before any lookup
  EXPECT_FALSE(workflow.connect("a", "out", "ghost", none));
  EXPECT_FALSE(workflow.connect("ghost", "out", "a", none));
  // A start node cannot be a target, neither of an ordinary node nor of another start node.
  for (auto input : {"keyword", "hotkey", "scriptFilter", "listFilter"}) {
    EXPECT_FALSE(workflow.connect("a", "out", input, none)) << input;
    EXPECT_FALSE(workflow.connect("keyword", "out", input, none)) << input;
  }
  // The port must be one that the kind of the source has: a condition lacks "out", and the
  // largeType node "a" lacks "true".
  EXPECT_FALSE(workflow.connect("cond", "out", "a", none));
  EXPECT_FALSE(workflow.connect("a", "true", "b", none));
  EXPECT_TRUE(workflow.connections.empty());

  // Both ports of a condition may lead to the same node.
  EXPECT_TRUE(workflow.connect("cond", "true", "a", none));
  EXPECT_TRUE(workflow.connect("cond", "false", "a", none));

  // Duplicates: same source, port, target and modifier; a different modifier is a new branch.
  EXPECT_TRUE(workflow.connect("a", "out", "b", none));
  EXPECT_FALSE(workflow.connect("a", "out", "b", none));
  EXPECT_TRUE(workflow.connect("a", "out", "b", ConnectionModifier::command));
  EXPECT_FALSE(workflow.connect("a", "out", "b", ConnectionModifier::command));

  // Cycles.
  EXPECT_FALSE(workflow.connect("b", "out", "a", none));
  EXPECT_TRUE(workflow.connect("b", "out", "c", none));
  EXPECT_FALSE(workflow.connect("c", "out", "a", none));
  // With a to b and b to c in place, c to a would close a circle and was refused. This one runs
  // forwards, so it only adds a shortcut.
  EXPECT_TRUE(workflow.connect("a", "out", "c", none));  // a second path, no cycle

  // The six accepted calls are two from the condition, a to b twice with different modifiers, b to
  // c, and a to c.
  ASSERT_EQ(workflow.connections.size(), 6u);
  const auto& last = workflow.connections.back();
  EXPECT_EQ(last.from, "a");
  EXPECT_EQ(last.fromPort, "out");
  EXPECT_EQ(last.to, "c");
  EXPECT_EQ(last.modifier, none);
  EXPECT_EQ(last.id.size(), 36u);
  EXPECT_NE(last.id, workflow.connections[4].id);
}

TEST(WorkflowGraph, RefusalsLeaveTheWorkflowUnchanged) {
  // Each call breaks two rules at once.
  Workflow workflow = emptyWorkflow();
  workflow.nodes = {nodeWithID("a", kAction), nodeWithID("b", kAction), nodeWithID("k", NodeKind::Keyword{})};
  workflow.connections = {link("1", "a", "b")};
  // A full copy is taken first, so the comparison at the end would also notice a change that a
  // refused call left half done.
  const Workflow before = workflow;
  EXPECT_FALSE(workflow.connect("k", "out", "k", ConnectionModifier::none));       // self loop into an input
  EXPECT_FALSE(workflow.connect("ghost", "true", "k", ConnectionModifier::none));  // input target, missing source
  EXPECT_FALSE(workflow.connect("a", "true", "b", ConnectionModifier::none));      // wrong port, also a duplicate
  EXPECT_EQ(workflow, before);
}

TEST(WorkflowGraph, HasPathFollowsConnectionsForwards) {
  Workflow workflow = emptyWorkflow();
  // Connections may name nodes that do not exist and may even form cycles when read from a file.
  workflow.connections = {link("1", "a", "b"), link("2", "b", "c"), link("3", "c", "ghost"), link("4", "x", "y"),
                          link("5", "y", "x")};
  // A path of no steps counts, so an id reaches itself even when nothing mentions it, as "nobody"
  // shows.
  EXPECT_TRUE(workflow.hasPath("a", "a"));
  EXPECT_TRUE(workflow.hasPath("nobody", "nobody"));
  EXPECT_TRUE(workflow.hasPath("a", "c"));
  // No nodes were added at all, so the search relies on the connections alone.
  EXPECT_TRUE(workflow.hasPath("a", "ghost"));
  EXPECT_FALSE(workflow.hasPath("c", "a"));
  EXPECT_FALSE(workflow.hasPath("x", "a"));  // ends although x and y form a cycle
  EXPECT_TRUE(workflow.hasPath("x", "y"));
}

TEST(WorkflowGraph, RemoveNodeAndConnection) {
  Workflow workflow = emptyWorkflow();
  workflow.nodes = {nodeWithID("a", kAction), nodeWithID("b", kAction), nodeWithID("c", kAction),
                    nodeWithID("b", kCondition)};
  workflow.connections = {link("1", "a", "b"), link("2", "a", "c"), link("3", "b", "c"), link("4", "c", "d"),
                          link("5", "ghost", "c")};
  // Both nodes with the id "b" go, and so do the connections that start or end there, 1 and 3.
  // Connection 4 stays although its target "d" does not exist.
  workflow.removeNode("b");
  ASSERT_EQ(workflow.nodes.size(), 2u);
  EXPECT_EQ(workflow.nodes[0].id, "a");
  EXPECT_EQ(workflow.nodes[1].id, "c");
  EXPECT_EQ(idsOf(workflow.connections), (std::vector<std::string>{"2", "4", "5"}));

  workflow.removeNode("ghost");  // no such node: its connections still go
  EXPECT_EQ(idsOf(workflow.connections), (std::vector<std::string>{"2", "4"}));

  // A second connection with the id "2" is added to show that removal takes every match, not just
  // the first.
  workflow.connections.push_back(link("2", "x", "y"));
  workflow.removeConnection("2");
  EXPECT_EQ(idsOf(workflow.connections), (std::vector<std::string>{"4"}));
  workflow.removeConnection("missing");
  EXPECT_EQ(idsOf(workflow.connections), (std::vector<std::string>{"4"}));
}

TEST(WorkflowGraph, ConnectionsFromChoosesTheBranchOfTheHeldModifier) {
  Workflow workflow = emptyWorkflow();
  workflow.connections = {link("plain1", "a", "b"),
                          link("cmd", "a", "c", ConnectionModifier::command),
                          link("other-port", "a", "d", ConnectionModifier::none, "true"),
                          link("plain2", "a", "e"),
                          link("shift", "a", "f", ConnectionModifier::shift),
                          link("elsewhere", "z", "b")};
  struct Case {
    ConnectionModifier held;
    std::vector<std::string> expected;
  };
  // Branches made for the held modifier exclude the plain ones: command follows "cmd" alone. If
  // the port has no branch for the modifier, the plain ones are used, so option gives "plain1" and
  // "plain2". The order is that of the vector.
  const std::vector<Case> table = {
      {ConnectionModifier::none, {"plain1", "plain2"}},
      {ConnectionModifier::command, {"cmd"}},
      {ConnectionModifier::shift, {"shift"}},
      {ConnectionModifier::option, {"plain1", "plain2"}},
      {ConnectionModifier::control, {"plain1", "plain2"}},
  };
  for (const auto& row : table)
    EXPECT_EQ(idsOf(workflow.connectionsFrom("a", "out", row.held)), row.expected) << rawValue(row.held);
  // The choice is made per port. The command branch sits on "out", so on "true" the plain
  // connection is followed even with command held.
  EXPECT_EQ(idsOf(workflow.connectionsFrom("a", "true", ConnectionModifier::command)),
            (std::vector<std::string>{"other-port"}));
  EXPECT_TRUE(workflow.connectionsFrom("a", "false", ConnectionModifier::none).empty());

  // Only modified branches on the port: nothing is followed without their modifier.
  Workflow onlyModified = emptyWorkflow();
  onlyModified.connections = {link("cmd", "a", "b", ConnectionModifier::command)};
  EXPECT_TRUE(onlyModified.connectionsFrom("a", "out", ConnectionModifier::none).empty());
  // The fallback leads to plain connections, never to a branch of another modifier; as there is no
  // plain one, holding option follows nothing.
  EXPECT_TRUE(onlyModified.connectionsFrom("a", "out", ConnectionModifier::option).empty());
}
