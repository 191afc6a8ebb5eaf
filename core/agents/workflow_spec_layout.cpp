#include <deque>
#include <map>

#include "agents/workflow_spec.hpp"

namespace vesk::WorkflowSpec {
namespace {

constexpr double kMargin = 60;
constexpr double kColumnWidth = 260;
constexpr double kRowHeight = 120;

// Each node's column: inputs at 0, every other node one past the farthest node that leads
// to it, counting only nodes an input reaches. No column exceeds the node count, so the walk
// ends on any graph.
std::map<std::string, std::size_t> columns(const Workflow& workflow) {
  std::map<std::string, std::size_t> column;
  std::deque<std::string> queue;
  for (const auto& trigger : workflow.triggers()) {
    column[trigger.id] = 0;
    queue.push_back(trigger.id);
  }
  while (!queue.empty()) {
    std::string id = std::move(queue.front());
    queue.pop_front();
    std::size_t next = column[id] + 1;
    for (const auto& connection : workflow.connections) {
      if (connection.from != id || next > workflow.nodes.size()) continue;
      auto target = column.find(connection.to);
      if (target != column.end() && next <= target->second) continue;
      column[connection.to] = next;
      queue.push_back(connection.to);
    }
  }
  return column;
}

}  // namespace

void layout(Workflow& workflow) {
  auto column = columns(workflow);
  std::map<std::size_t, std::size_t> rowsUsed;
  for (auto& node : workflow.nodes) {
    auto found = column.find(node.id);
    std::size_t x = found == column.end() ? 0 : found->second;
    std::size_t y = rowsUsed[x]++;
    node.position =
        CanvasPoint{kMargin + kColumnWidth * static_cast<double>(x), kMargin + kRowHeight * static_cast<double>(y)};
  }
}

}  // namespace vesk::WorkflowSpec
