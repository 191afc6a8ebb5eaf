#pragma once
// What the launcher, the hot-key registration, the editor and the agent tools ask of a list
// of workflows. Stateless; safe from any thread.
#include <string>
#include <vector>

#include "foundation/key_combo.hpp"
#include "workflows/workflow.hpp"
#include "workflows/workflow_entry.hpp"

namespace vesk {

// A global shortcut a hotkey start node asks for.
struct HotkeyBinding {
  std::string workflowID;
  std::string nodeID;
  KeyCombo combo;
  bool operator==(const HotkeyBinding&) const = default;
};

namespace WorkflowLibrary {

// One entry per keyword, script-filter and list-filter node with a keyword, of the enabled
// workflows, in list and node order.
std::vector<WorkflowEntry> entries(const std::vector<Workflow>& workflows);

// The recorded shortcuts of the enabled workflows' hotkey nodes that may be global: with at
// least one modifier, or a function key alone.
std::vector<HotkeyBinding> hotkeyBindings(const std::vector<Workflow>& workflows);

// The problems of `workflow` as messages for people; empty when there are none. `others` is
// every workflow (it may hold `workflow` itself) and is searched for keyword and hotkey clashes
// with the enabled ones. A hotkey that is `launcherShortcut`, the launcher's own, is one too:
// the launcher holds it, so it would never start the workflow.
std::vector<std::string> validate(const Workflow& workflow, const std::vector<Workflow>& others,
                                  const KeyCombo& launcherShortcut);

}  // namespace WorkflowLibrary
}  // namespace vesk
