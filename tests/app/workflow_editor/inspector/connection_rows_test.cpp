// What the connections list reads from a workflow and the modifier it writes.
#include <gtest/gtest.h>

#include "workflow_editor/inspector/connection_rows.hpp"

namespace vesk {
namespace {

// Exercises the plain functions behind the connections list, with no widget involved: which
// connections leave a node, how targets and ports are labelled, and how a modifier is read and
// written by connection id. The tests that need a workflow build the same small one, and their
// expected values depend on its ids and on the order of its connections.
std::vector<std::string> ids(const std::vector<WorkflowConnection>& connections) {
  std::vector<std::string> out;
  for (const auto& c : connections) out.push_back(c.id);
  return out;
}

Workflow branching() {
  Workflow w;
  w.nodes = {{"cond", {}, NodeKind::Condition{}, ""},
             {"a", {}, NodeKind::RunScript{}, ""},
             {"b", {}, NodeKind::LargeType{}, "Show it"},
             {"k", {}, NodeKind::Keyword{}, ""}};
  // The incoming c2 stands between cond's outgoing connections, so both a lost direction check and
  // a changed order would show. c4 points at a node that is not in the workflow.
  w.connections = {{"c1", "cond", "false", "a", ConnectionModifier::none},
                   {"c2", "k", "out", "cond", ConnectionModifier::none},
                   {"c3", "cond", "true", "b", ConnectionModifier::none},
                   {"c4", "cond", "true", "missing", ConnectionModifier::command}};
  return w;
}

TEST(ConnectionsListRows, OutgoingKeepsListOrderAndLeavesIncomingOut) {
  const Workflow w = branching();
  EXPECT_EQ(ids(outgoing(w, "cond")), (std::vector<std::string>{"c1", "c3", "c4"}));
  EXPECT_TRUE(outgoing(w, "a").empty());  // incoming only
  EXPECT_EQ(nodeLabel(w, "a"), "Run Script");
  EXPECT_EQ(nodeLabel(w, "b"), "Show it");
  EXPECT_EQ(nodeLabel(w, "missing"), "?");
}

TEST(ConnectionsListRows, BadgesOnlyForKindsWithSeveralPorts) {
  EXPECT_EQ(portBadge(NodeKind::Condition{}, "true"), "T");
  EXPECT_EQ(portBadge(NodeKind::Condition{}, "false"), "F");
  // For a condition, a port name other than "true" falls to F instead of giving no badge.
  EXPECT_EQ(portBadge(NodeKind::Condition{}, "out"), "F");
  EXPECT_EQ(portBadge(NodeKind::Keyword{}, "true"), std::nullopt);
}

TEST(ConnectionsListRows, ModifierLabelsAndWritesByID) {
  const std::vector<std::string> labels{"Always", "Ctrl held", "Alt held", "Shift held", "Super held"};
  std::vector<std::string> shown;
  for (auto modifier : modifierChoices()) shown.push_back(modifierLabel(modifier));
  EXPECT_EQ(shown, labels);
  EXPECT_EQ(modifierLabel(ConnectionModifier::control), "Super held");
  // Ties the choices to the enum, so a modifier added without a menu choice fails here.
  EXPECT_EQ(modifierChoices().size(), allCases<ConnectionModifier>().size());

  Workflow w = branching();
  EXPECT_TRUE(setConnectionModifier(w, "c3", ConnectionModifier::shift));
  EXPECT_EQ(connectionModifier(w, "c3"), ConnectionModifier::shift);
  EXPECT_EQ(connectionModifier(w, "c4"), ConnectionModifier::command);
  EXPECT_EQ(connectionModifier(w, "c1"), ConnectionModifier::none);
  // The copy lets the whole workflow be compared after a write to an unknown id, not just one
  // modifier.
  const Workflow before = w;
  EXPECT_FALSE(setConnectionModifier(w, "gone", ConnectionModifier::shift));
  EXPECT_EQ(w, before);
  EXPECT_EQ(connectionModifier(w, "gone"), ConnectionModifier::none);
}

}  // namespace
}  // namespace vesk
