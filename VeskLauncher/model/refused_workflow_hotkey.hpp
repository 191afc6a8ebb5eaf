#pragma once
// A workflow's hotkey that the system refused when it was last registered, and the sentence
// that tells the user. A value; any thread.
#include <optional>
#include <string>

#include "foundation/key_combo.hpp"

namespace vesk {

struct RefusedWorkflowHotkey {
  std::string workflowID;
  std::string nodeID;
  KeyCombo combo;
  // Why a desktop that binds shortcuts itself bound none, as a clause ("the request was
  // cancelled"); nothing where another program holds the combination.
  std::optional<std::string> desktopReason;
  bool operator==(const RefusedWorkflowHotkey&) const = default;

  // "Hotkey Ctrl+K does not work: another program uses it.", or what the desktop said.
  std::string message() const;
};

}  // namespace vesk
