/*
 * Builds the sentence for a refused hotkey, choosing its wording by whether desktopReason holds a
 * value.
 */
#include "model/refused_workflow_hotkey.hpp"

namespace vesk {

std::string RefusedWorkflowHotkey::message() const {
  const std::string keys = combo.displayString();
  if (desktopReason) return "The desktop did not bind hotkey " + keys + ": " + *desktopReason + ".";
  return "Hotkey " + keys + " does not work: another program uses it.";
}

}  // namespace vesk
