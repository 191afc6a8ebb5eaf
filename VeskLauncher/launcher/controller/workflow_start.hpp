#pragma once
// Which workflow a performed row starts, from which node, with which query and variables:
// a script filter's item (its modifier entry's argument and variables over the item's over
// the output's), a list filter's row, or a workflow entry by its id. Pure; any thread.
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "launcher/rows/list_row.hpp"
#include "search/launcher_results.hpp"
#include "workflows/connection_modifier.hpp"

namespace vesk::launcher {

struct WorkflowStart {
  std::string workflowID;
  std::string nodeID;
  std::string query;
  std::map<std::string, std::string> variables;
  ConnectionModifier modifier = ConnectionModifier::none;
  bool operator==(const WorkflowStart&) const = default;
};

// The held modifier's entry of a script filter's item says it cannot be performed.
struct RefusedStart {
  bool operator==(const RefusedStart&) const = default;
};

// Nothing (std::monostate) when the row starts no workflow.
using WorkflowStartDecision = std::variant<std::monostate, RefusedStart, WorkflowStart>;

WorkflowStartDecision workflowStart(const Row& row, const std::optional<LauncherResults>& current, int modifier,
                                    const std::map<std::string, std::string>& outputVariables);

}  // namespace vesk::launcher
