#pragma once
// The Workflows pane's list commands as functions of values: finding a workflow by id, a new
// workflow, a duplicate with fresh ids, the missing examples, where a palette node goes, and the row's keyword.
// Pure; any thread. The pane writes their results into the model.
#include <optional>
#include <string>
#include <vector>

#include "workflows/workflow.hpp"

namespace vesk {

// The index of the first workflow with that id; nothing without a selection or a match.
std::optional<std::size_t> selectedIndex(const std::vector<Workflow>& workflows,
                                         const std::optional<std::string>& selection);
// The first workflow with that id, or null; valid until the list changes.
const Workflow* workflowWithID(const std::vector<Workflow>& workflows, const std::string& id);

// "New Workflow" with a fresh id and one empty keyword node (optional argument) at (60, 80).
Workflow newWorkflow();

// A deep copy with new ids for itself, its nodes and its connections (connections remapped to
// the copied nodes), " Copy" after its name, and disabled. Nothing when the copy cannot pass
// through the file form.
std::optional<Workflow> duplicated(const Workflow& source);

// The example workflows whose ids the list does not hold yet, in template order.
std::vector<Workflow> missingExamples(const std::vector<Workflow>& workflows);

// Where the palette puts a workflow's (n + 1)th node: rows of four from (60, 60), 250 apart,
// rows 130 apart.
CanvasPoint nodeGridPosition(std::size_t existingNodes);

// The first non-empty keyword among the keyword, script-filter and list-filter start nodes.
std::optional<std::string> rowKeyword(const Workflow& workflow);

}  // namespace vesk
