#pragma once
// The selected workflow's problems, as the Workflows pane's status label shows them: "Ready" in
// green, or "n issue(s)" in orange with the messages, one per line, as its tooltip. The status
// is pure (any thread); the problems are read from the model (main thread).
#include <string>
#include <vector>

#include <QColor>

#include "workflows/workflow.hpp"

namespace vesk {

class AppModel;

struct ValidationStatus {
  std::string text;
  std::string symbol;
  QColor colour;
  std::string tooltip;  // empty when ready
  bool operator==(const ValidationStatus&) const = default;
};

ValidationStatus validationStatus(const std::vector<std::string>& problems);

// What is wrong with `workflow`, as the editor says it: WorkflowLibrary::validate against the
// model's workflows and the launcher's shortcut, then each of its hotkeys the system refused.
std::vector<std::string> workflowProblems(const AppModel& model, const Workflow& workflow);

}  // namespace vesk
