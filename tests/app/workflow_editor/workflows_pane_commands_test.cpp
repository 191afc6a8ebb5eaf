// The Workflows pane's commands against a real model: new, delete (by id, across a reload),
// duplicate, examples, palette nodes, and the status label and row keyword they show.
#include <gtest/gtest.h>

#include "app/model_fixture.hpp"
#include "platform/testing/scripted_confirmer.hpp"
#include "workflow_editor/pane/validation_status.hpp"
#include "workflow_editor/pane/workflow_list_edits.hpp"
#include "workflow_editor/pane/workflows_pane_state.hpp"
#include "workflows/workflow_library.hpp"
#include "workflows/workflow_templates.hpp"

namespace vesk::testing {
namespace {

// Answers "Delete" after something else has rewritten the list.
class ReloadingConfirmer final : public Confirmer {
 public:
  explicit ReloadingConfirmer(std::function<void()> reload) : reload_(std::move(reload)) {}
  std::optional<std::size_t> ask(const Question&) override {
    // Runs inside the question, so the list changes between the moment `confirmDelete` asks and
    // the moment it acts on the answer.
    reload_();
    // The answer is an index into the question's buttons, and "Delete" is the first of them.
    return 0;
  }

 private:
  std::function<void()> reload_;
};

// Calls the pane's commands as plain functions on a model and a WorkflowsPaneState, with no
// widget. The state carries the selected workflow, the selected node and the palette flag from one
// command to the next.
class WorkflowsPaneCommands : public ModelTest {
 protected:
  void SetUp() override { model().workflows.set({}); }  // a new data folder starts with the examples
  const std::vector<Workflow>& workflows() { return model().workflows.get(); }
  // Dereferences the found index, so `state.selection` must name a workflow that is in the list.
  const Workflow& selected() { return workflows()[*selectedIndex(workflows(), state.selection)]; }
  WorkflowsPaneState state;
};

TEST_F(WorkflowsPaneCommands, NewWorkflowsAreAppendedSelectedWithAKeywordNodeAndTwoIssues) {
  addWorkflow(model(), state);
  addWorkflow(model(), state);
  ASSERT_EQ(workflows().size(), 2u);
  EXPECT_NE(workflows()[0].id, workflows()[1].id);
  EXPECT_EQ(state.selection, workflows()[1].id);
  EXPECT_EQ(state.selectedNodeID, std::nullopt);
  for (const auto& workflow : workflows()) {
    EXPECT_EQ(workflow.name, "New Workflow");
    EXPECT_TRUE(workflow.isEnabled);
    ASSERT_EQ(workflow.nodes.size(), 1u);
    EXPECT_EQ(workflow.nodes[0].position, (CanvasPoint{60, 80}));
    EXPECT_EQ(workflow.nodes[0].kind, NodeKind(NodeKind::Keyword{"", "", "", ArgumentRequirement::optional}));
    // The lone node breaks two rules at once, an empty keyword and no connection, and each gives
    // one line of the tooltip.
    const auto status = validationStatus(workflowProblems(model(), workflow));
    EXPECT_EQ(status.text, "2 issues");
    EXPECT_EQ(status.tooltip, "Keyword has no keyword.\nKeyword is not connected to anything.");
  }
}

TEST(WorkflowsPane, StatusSaysReadyOrCountsIssuesWithTheMessagesAsTooltip) {
  const QColor green(40, 167, 69);
  const QColor orange(255, 149, 0);
  struct Case {
    std::vector<std::string> problems;
    ValidationStatus status;
  };
  // One problem reads "1 issue" and more read "issues". The messages keep the order they came in,
  // as "C." before "A." shows, and a long list such as the 11 lines is not shortened.
  const std::vector<Case> cases = {
      {{}, {"Ready", "checkmark.circle.fill", green, ""}},
      {{"Keyword has no keyword."}, {"1 issue", "exclamationmark.triangle.fill", orange, "Keyword has no keyword."}},
      {{"A.", "B."}, {"2 issues", "exclamationmark.triangle.fill", orange, "A.\nB."}},
      {{"C.", "A.", "B."}, {"3 issues", "exclamationmark.triangle.fill", orange, "C.\nA.\nB."}},
      {std::vector<std::string>(11, "X."),
       {"11 issues", "exclamationmark.triangle.fill", orange, "X.\nX.\nX.\nX.\nX.\nX.\nX.\nX.\nX.\nX.\nX."}},
  };
  for (const auto& c : cases) EXPECT_EQ(validationStatus(c.problems), c.status) << c.problems.size();
}

TEST_F(WorkflowsPaneCommands, PaletteNodesFillRowsOfFourAndBecomeSelected) {
  addWorkflow(model(), state);
  state.showPalette = true;
  // The count of nodes already there picks the place: x is 60 + 250 × (count mod 4) and y is 60 +
  // 130 × (count / 4). The keyword node counts too, so the first added node has count 1 and lands
  // at (310, 60), and the one with count 4 starts the next row at (60, 190).
  const std::vector<CanvasPoint> expected = {{310, 60}, {560, 60}, {810, 60}, {60, 190}, {310, 190}};
  for (const auto& point : expected) {
    addNode(model(), state, NodeKind::Condition{});
    EXPECT_FALSE(state.showPalette);
    ASSERT_TRUE(state.selectedNodeID);
    const auto* node = selected().node(*state.selectedNodeID);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->position, point);
    EXPECT_EQ(node->kind, NodeKind(NodeKind::Condition{}));
    // Opened again, so that the next round shows the flag being cleared and not merely still
    // false.
    state.showPalette = true;
  }
}

TEST_F(WorkflowsPaneCommands, AddNodeWithoutASelectedWorkflowOnlyClosesThePalette) {
  addWorkflow(model(), state);
  const auto before = workflows();
  // An id that no workflow has, as when the selected one has been removed elsewhere.
  state.selection = "gone";
  state.showPalette = true;
  addNode(model(), state, NodeKind::Condition{});
  EXPECT_FALSE(state.showPalette);
  EXPECT_EQ(state.selectedNodeID, std::nullopt);
  EXPECT_EQ(workflows(), before);
}

TEST_F(WorkflowsPaneCommands, DeleteAsksByNameAndSelectsTheFirstWorkflowLeft) {
  addWorkflow(model(), state);
  addWorkflow(model(), state);
  addWorkflow(model(), state);
  // The question quotes the stored name as it is, so an empty name gives a pair of quotes with
  // nothing between them.
  model().updateWorkflow(workflows()[1].id, [](Workflow& w) { w.name = ""; });
  selectWorkflow(state, workflows()[1].id);
  ScriptedConfirmer confirmer;
  confirmer.answer = 1;  // Cancel
  confirmDelete(model(), confirmer, state);
  ASSERT_EQ(confirmer.asked.size(), 1u);
  EXPECT_EQ(confirmer.asked[0].message, "Delete \u201C\u201D?");
  EXPECT_EQ(confirmer.asked[0].buttons, (std::vector<std::string>{"Delete", "Cancel"}));
  EXPECT_EQ(workflows().size(), 3u);

  // Both ids are copied out before the deletion, because the references into the list do not
  // outlast its rewriting.
  const auto first = workflows()[0].id;
  const auto third = workflows()[2].id;
  confirmer.answer = 0;
  confirmDelete(model(), confirmer, state);
  EXPECT_EQ(ids(workflows()), (std::vector<std::string>{first, third}));
  // The middle of three was deleted; the selection goes to the first in the list, not to the one
  // that took its place.
  EXPECT_EQ(state.selection, first);
}

TEST_F(WorkflowsPaneCommands, DeleteAfterAReloadRemovesOnlyTheAskedWorkflowAndNothingWhenItIsGone) {
  addWorkflow(model(), state);
  addWorkflow(model(), state);
  const auto keep = workflows()[0].id;
  const auto doomed = workflows()[1].id;
  // The reload puts a workflow in front, so the index taken before the question is stale.
  ReloadingConfirmer reorders([&] {
    auto list = workflows();
    list.insert(list.begin(), newWorkflow());
    model().workflows.set(list);
  });
  // The selected workflow is at index 1 when the question is asked. Afterwards the list is new,
  // keep, doomed, and index 1 is the one to keep, so the deletion has to look the id up again.
  confirmDelete(model(), reorders, state);
  ASSERT_EQ(workflows().size(), 2u);
  EXPECT_EQ(workflows()[1].id, keep);
  EXPECT_EQ(selectedIndex(workflows(), doomed), std::nullopt);

  selectWorkflow(state, keep);
  // Leaves only the workflow that the first reload put in front, so the one being asked about is
  // already gone when the answer arrives.
  ReloadingConfirmer removes([&] { model().workflows.set({workflows()[0]}); });
  const auto left = workflows()[0];
  confirmDelete(model(), removes, state);
  EXPECT_EQ(workflows(), std::vector<Workflow>{left});
  // With nothing deleted, the selection is not moved either, although its workflow no longer
  // exists.
  EXPECT_EQ(state.selection, keep);
}

TEST_F(WorkflowsPaneCommands, DuplicateIsADisabledCopyWiredToItsOwnNodes) {
  addExamples(model());
  // Built separately from the copy in the model, but with the same id, which is why it can be used
  // to select that one.
  const auto source = WorkflowTemplate::copyUUID();
  ASSERT_FALSE(source.connections.empty());
  selectWorkflow(state, source.id);
  // Any leftover node id will do: it belongs to the source, so duplicating has to clear it.
  state.selectedNodeID = "x";
  duplicateSelected(model(), state);
  const auto& copy = workflows().back();
  EXPECT_EQ(state.selection, copy.id);
  EXPECT_EQ(state.selectedNodeID, std::nullopt);
  EXPECT_EQ(copy.name, "Copy a UUID Copy");
  EXPECT_FALSE(copy.isEnabled);
  EXPECT_NE(copy.id, source.id);
  ASSERT_EQ(copy.nodes.size(), source.nodes.size());
  ASSERT_EQ(copy.connections.size(), source.connections.size());
  for (std::size_t i = 0; i < copy.nodes.size(); ++i) {
    // The copy gets new node ids in the same order, so nodes can be compared index by index.
    EXPECT_NE(copy.nodes[i].id, source.nodes[i].id);
    EXPECT_EQ(copy.nodes[i].kind, source.nodes[i].kind);
    EXPECT_EQ(copy.nodes[i].position, source.nodes[i].position);
  }
  for (std::size_t i = 0; i < copy.connections.size(); ++i) {
    // The copy's node ids are new, so finding both ends in the copy shows that the connections
    // were rewritten to them; an end still naming a source node would not be found.
    EXPECT_TRUE(copy.node(copy.connections[i].from));
    EXPECT_TRUE(copy.node(copy.connections[i].to));
    EXPECT_EQ(copy.connections[i].fromPort, source.connections[i].fromPort);
  }
}

// Duplicating must not serve as an approval: the copy of a workflow awaiting review waits for one
// as well.
TEST_F(WorkflowsPaneCommands, DuplicateKeepsAPendingReview) {
  addWorkflow(model(), state);
  model().updateWorkflow(*state.selection, [](Workflow& w) {
    w.pendingReview = true;
    w.createdByAgent = true;
  });
  duplicateSelected(model(), state);
  EXPECT_TRUE(workflows().back().pendingReview);
  EXPECT_FALSE(workflows().back().isEnabled);
}

TEST_F(WorkflowsPaneCommands, ExamplesAreAddedOnlyWhenMissingWithoutChangingTheSelection) {
  addWorkflow(model(), state);
  const auto selection = state.selection;
  addExamples(model());
  // One workflow of the user's plus four examples; the second call finds all four by id and adds
  // nothing.
  EXPECT_EQ(workflows().size(), 5u);
  addExamples(model());
  EXPECT_EQ(workflows().size(), 5u);
  // Index 0 is the user's own workflow, so index 2 is an example. Once removed, it alone is added
  // again, at the end and under its former id.
  const auto removed = workflows()[2].id;
  model().removeWorkflow(removed);
  addExamples(model());
  EXPECT_EQ(workflows().size(), 5u);
  EXPECT_EQ(workflows().back().id, removed);
  EXPECT_EQ(state.selection, selection);
}

TEST_F(WorkflowsPaneCommands, RowKeywordIsTheFirstNonEmptyTextKeywordSkippingHotkeys) {
  Workflow w;
  EXPECT_EQ(rowKeyword(w), std::nullopt);
  w.addNode(NodeKind::Hotkey{}, {});
  w.addNode(NodeKind::Keyword{}, {});
  EXPECT_EQ(rowKeyword(w), std::nullopt);
  // A list filter's keyword counts like a keyword node's. It comes before "later" in node order
  // and therefore wins, while the empty keyword above it is passed over.
  w.addNode(NodeKind::ListFilter{"pick", "", {}}, {});
  w.addNode(NodeKind::Keyword{"later", "", "", ArgumentRequirement::none}, {});
  EXPECT_EQ(rowKeyword(w), "pick");
}

TEST_F(WorkflowsPaneCommands, AnIdThatIsNotOneFolderNameGetsNoFolder) {
  // A sibling name no other program uses, so its absence proves nothing was made there.
  std::string escape = folder().filename().string() + "-escape";
  // The id would lead out of the workflows' folder through "..", so the model gives no directory,
  // and the checks below look for one both beside and inside the data folder.
  EXPECT_EQ(model().workflowDirectory("../" + escape), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(folder().parent_path() / escape));
  EXPECT_FALSE(std::filesystem::exists(folder() / escape));
}

}  // namespace
}  // namespace vesk::testing
