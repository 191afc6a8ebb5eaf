#pragma once
// What the Workflows pane remembers while it is shown, and its commands: each command finds
// its workflow by id in the model when it writes, so a reload of workflows.json in between
// (say, while the delete question is open) can never land the write on another workflow.
// Main thread only.
#include <optional>
#include <string>

#include "workflows/node_kind.hpp"

namespace vesk {

class AppModel;
class Confirmer;

struct WorkflowsPaneState {
  std::optional<std::string> selection;       // the selected workflow's id
  std::optional<std::string> selectedNodeID;  // shared with the editor
  bool showPalette = false;

  bool operator==(const WorkflowsPaneState&) const = default;
};

// Selecting another workflow (or none) clears the selected node.
void selectWorkflow(WorkflowsPaneState& state, std::optional<std::string> id);
// On first showing: the first workflow when nothing is selected.
void selectFirstIfNone(WorkflowsPaneState& state, const AppModel& model);

void addWorkflow(AppModel& model, WorkflowsPaneState& state);
// Asks "Delete “name”?"; on "Delete" removes the workflow with the selected id, if it is
// still there, and selects the first workflow left. Its folder stays.
void confirmDelete(AppModel& model, Confirmer& confirmer, WorkflowsPaneState& state);
void duplicateSelected(AppModel& model, WorkflowsPaneState& state);
void addExamples(AppModel& model);
// Closes the palette and, with a workflow selected, adds the kind at the next grid place
// and selects the new node.
void addNode(AppModel& model, WorkflowsPaneState& state, const NodeKind& kind);

}  // namespace vesk
