/*
 * These commands edit two things in step: the model's workflow list and the pane's selection,
 * which names a workflow by id. A command that acts on the selection looks the id up first and
 * stops when nothing is found. List changes go through the model, and the selection moves only
 * afterwards, so it names a workflow already in the list. Each change of workflow goes through
 * selectWorkflow, which keeps the node selection from outliving its workflow.
 */
#include "workflow_editor/pane/workflows_pane_state.hpp"

#include "model/app_model.hpp"
#include "platform/confirmer.hpp"
#include "workflow_editor/pane/workflow_list_edits.hpp"

namespace vesk {
namespace {

void append(AppModel& model, std::vector<Workflow> added) {
  // With nothing to add, as when addExamples finds no example missing, modify is not called at
  // all.
  if (added.empty()) return;
  model.workflows.modify([&](std::vector<Workflow>& workflows) {
    for (auto& workflow : added) workflows.push_back(std::move(workflow));
  });
}

// Treat the pointer as good only until the list next changes; callers check for null and copy what
// they need later.
const Workflow* selectedWorkflow(const AppModel& model, const WorkflowsPaneState& state) {
  return state.selection ? workflowWithID(model.workflows.get(), *state.selection) : nullptr;
}

}  // namespace

void selectWorkflow(WorkflowsPaneState& state, std::optional<std::string> id) {
  state.selection = std::move(id);
  state.selectedNodeID.reset();
}

void selectFirstIfNone(WorkflowsPaneState& state, const AppModel& model) {
  if (!state.selection && !model.workflows.get().empty()) selectWorkflow(state, model.workflows.get().front().id);
}

void addWorkflow(AppModel& model, WorkflowsPaneState& state) {
  auto workflow = newWorkflow();
  // Copied now because the next line moves the workflow away.
  const auto id = workflow.id;
  append(model, {std::move(workflow)});
  selectWorkflow(state, id);
}

void confirmDelete(AppModel& model, Confirmer& confirmer, WorkflowsPaneState& state) {
  const auto* workflow = selectedWorkflow(model, state);
  if (!workflow) return;
  // The id must be a copy: a reload during ask could leave the workflow pointer dangling.
  const auto id = workflow->id;
  Question question;
  question.message = "Delete \u201C" + workflow->name + "\u201D?";
  question.buttons = {"Delete", "Cancel"};
  question.destructiveButton = 0;
  if (confirmer.ask(question) != std::size_t{0}) return;
  // The list may have been reloaded while the question was open: remove by id, or nothing.
  if (!model.removeWorkflow(id)) return;
  const auto& left = model.workflows.get();
  selectWorkflow(state, left.empty() ? std::nullopt : std::optional(left.front().id));
}

void duplicateSelected(AppModel& model, WorkflowsPaneState& state) {
  const auto* source = selectedWorkflow(model, state);
  if (!source) return;
  // The copy is complete before append grows the list, which may move the element that source
  // points to.
  auto copy = duplicated(*source);
  if (!copy) return;
  const auto id = copy->id;
  append(model, {std::move(*copy)});
  selectWorkflow(state, id);
}

void addExamples(AppModel& model) { append(model, missingExamples(model.workflows.get())); }

void addNode(AppModel& model, WorkflowsPaneState& state, const NodeKind& kind) {
  state.showPalette = false;
  if (!state.selection) return;
  std::optional<std::string> added;
  model.updateWorkflow(*state.selection, [&](Workflow& workflow) {
    // The size is taken before the node is added, so a workflow with three nodes asks for grid
    // position 3.
    added = workflow.addNode(kind, nodeGridPosition(workflow.nodes.size())).id;
  });
  // If the update never ran, added is still empty and the earlier node selection stays.
  if (added) state.selectedNodeID = added;
}

}  // namespace vesk
