// Which workflow a performed row starts, with which query, variables and modifier.
#include <gtest/gtest.h>

#include "launcher/controller/workflow_start.hpp"

namespace vesk::launcher {
namespace {

// While a filter is current, the workflow and node to start come from this entry.
const WorkflowEntry kGitHubSearch{"W1", "N1", "gh", "GitHub", "", ArgumentRequirement::optional, "bolt"};

// The script item is what makes this a script's row: taking it off again, as the first test does
// at its end, leaves a row that starts nothing.
Row scriptRow(ScriptFilterItem item) {
  Row row;
  row.result.item.id = "wf:W1:N1:x";
  row.result.item.kind = ItemKind::workflow;
  row.scriptItem = std::move(item);
  return row;
}

LauncherResults withSpecial(SearchResponse::Special special) {
  LauncherResults results;
  results.special = std::move(special);
  return results;
}

TEST(WorkflowStart, ScriptFilterItemsTakeTheirModifierEntry) {
  ScriptFilterItem item;
  item.title = "vesk";
  item.arg = "plain";
  // "shared" is set in all three places to show who wins: the modifier's entry over the item, and
  // the item over the output. "own" and "fromOutput" have one source each and come through
  // unchanged.
  item.variables = {{"shared", "item"}, {"own", "item"}};
  item.mods["cmd"] = ScriptFilterItem::Modifier{"with command", std::nullopt, std::nullopt,
                                                std::map<std::string, std::string>{{"shared", "cmd"}}};
  // This entry says only that the item is not valid with alt, and that is enough to refuse the
  // start.
  item.mods["alt"] = ScriptFilterItem::Modifier{std::nullopt, std::nullopt, false, std::nullopt};
  const auto current = withSpecial(SearchResponse::ScriptFilter{kGitHubSearch, "ve"});
  const std::map<std::string, std::string> output{{"shared", "output"}, {"fromOutput", "yes"}};

  // The third argument is the modifier: in these tests 0 is none, 1 command, 2 alt, 3 control and
  // 4 shift.
  EXPECT_EQ(workflowStart(scriptRow(item), current, 0, output),
            WorkflowStartDecision(WorkflowStart{"W1",
                                                "N1",
                                                "plain",
                                                {{"shared", "item"}, {"own", "item"}, {"fromOutput", "yes"}},
                                                ConnectionModifier::none}));
  EXPECT_EQ(workflowStart(scriptRow(item), current, 1, output),
            WorkflowStartDecision(WorkflowStart{"W1",
                                                "N1",
                                                "with command",
                                                {{"shared", "cmd"}, {"own", "item"}, {"fromOutput", "yes"}},
                                                ConnectionModifier::command}));
  // RefusedStart differs from the empty decision: the row does belong to a workflow but may not
  // start it with this modifier.
  EXPECT_EQ(workflowStart(scriptRow(item), current, 2, output), WorkflowStartDecision(RefusedStart{}));
  // Shift has no entry: the item's own argument, and the modifier reaches the workflow.
  auto shift = std::get<WorkflowStart>(workflowStart(scriptRow(item), current, 4, output));
  EXPECT_EQ(shift.query, "plain");
  EXPECT_EQ(shift.modifier, ConnectionModifier::shift);

  Row waiting = scriptRow(item);
  waiting.scriptItem.reset();
  // The row keeps its "wf:" id and the script filter is still current, yet without a script item
  // there is nothing to start.
  EXPECT_EQ(workflowStart(waiting, current, 0, output), WorkflowStartDecision(std::monostate{}));
}

TEST(WorkflowStart, ListFilterRowsAndWorkflowEntries) {
  Row row;
  // The id names another workflow than the entry, so each result shows where its target came from.
  row.result.item.id = "wf:W2:N7";
  row.result.item.argument = "typed";
  // A current list filter's entry wins over the row's id, giving W1 and N1. The row's argument
  // becomes the query, and a script's output variables are left out.
  EXPECT_EQ(workflowStart(row, withSpecial(SearchResponse::ListFilter{kGitHubSearch, ""}), 3, {{"x", "y"}}),
            WorkflowStartDecision(WorkflowStart{"W1", "N1", "typed", {}, ConnectionModifier::control}));
  // With no filter current the id itself is split: "wf:W2:N7" gives workflow W2 and node N7.
  EXPECT_EQ(workflowStart(row, std::nullopt, 0, {{"x", "y"}}),
            WorkflowStartDecision(WorkflowStart{"W2", "N7", "typed", {}, ConnectionModifier::none}));
  // An id without the "wf:" start names no workflow.
  row.result.item.id = "app:calendar";
  EXPECT_EQ(workflowStart(row, std::nullopt, 0, {}), WorkflowStartDecision(std::monostate{}));
}

}  // namespace
}  // namespace vesk::launcher
