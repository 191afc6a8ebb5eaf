#include "workflow_editor/pane/validation_status.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {

ValidationStatus validationStatus(const std::vector<std::string>& problems) {
  if (problems.empty()) return {"Ready", "checkmark.circle.fill", SettingsTokens::granted(), ""};
  std::string tooltip;
  for (const auto& problem : problems) tooltip += (tooltip.empty() ? "" : "\n") + problem;
  const auto count = problems.size();
  return {std::to_string(count) + (count == 1 ? " issue" : " issues"), "exclamationmark.triangle.fill",
          SettingsTokens::warning(), tooltip};
}

}  // namespace vesk
