/*
 * Collects a workflow's problems as messages and turns such a list into the text, symbol, colour
 * and tooltip of a status label. The two steps are separate, so the second needs no model.
 */
#include "workflow_editor/pane/validation_status.hpp"

#include "model/app_model.hpp"
#include "ui/settings_tokens.hpp"
#include "workflows/workflow_library.hpp"

namespace vesk {

ValidationStatus validationStatus(const std::vector<std::string>& problems) {
  if (problems.empty()) return {"Ready", "checkmark.circle.fill", SettingsTokens::granted(), ""};
  std::string tooltip;
  // The line break goes before each message but the first: "a" and "b" give "a\nb" and the text "2
  // issues".
  for (const auto& problem : problems) tooltip += (tooltip.empty() ? "" : "\n") + problem;
  const auto count = problems.size();
  return {std::to_string(count) + (count == 1 ? " issue" : " issues"), "exclamationmark.triangle.fill",
          SettingsTokens::warning(), tooltip};
}

std::vector<std::string> workflowProblems(const AppModel& model, const Workflow& workflow) {
  auto problems = WorkflowLibrary::validate(workflow, model.workflows.get(), model.settings->hotkey);
  for (const RefusedWorkflowHotkey& refused : model.refusedWorkflowHotkeys.get())
    if (refused.workflowID == workflow.id) problems.push_back(refused.message());
  return problems;
}

}  // namespace vesk
