/*
 * Splits a launcher id at its first three colons back into its workflow and node.
 */
#include "workflows/workflow_key.hpp"

namespace vesk {

std::optional<WorkflowKey> WorkflowKey::of(std::string_view id) {
  const auto first = id.find(':');
  if (first == std::string_view::npos || id.substr(0, first) != "wf") return std::nullopt;
  const auto second = id.find(':', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const auto third = id.find(':', second + 1);
  // In "wf:a:b:row" the colons stand at 2, 4 and 6, leaving "b"; without a third colon the node
  // runs to the end.
  const std::string_view node = id.substr(second + 1, third == std::string_view::npos ? id.npos : third - second - 1);
  return WorkflowKey{std::string(id.substr(first + 1, second - first - 1)), std::string(node)};
}

}  // namespace vesk
