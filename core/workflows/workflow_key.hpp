#pragma once
// What a workflow's launcher row stands for, as values: "wf:<workflow>:<node>" for an entry,
// and for a row the entry lists (a list or script filter's row, a status row) that id, a colon
// and the row's own key. The text id stays what is stored (the learned picks) and compared;
// this is the one place that writes it and reads it back.
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

struct WorkflowKey {
  std::string workflow;
  std::string node;

  std::string id() const { return "wf:" + workflow + ":" + node; }
  std::string rowID(std::string_view row) const { return id() + ":" + std::string(row); }
  // Nothing unless the id begins "wf:" and has a node part; what follows the node is ignored.
  static std::optional<WorkflowKey> of(std::string_view id);

  bool operator==(const WorkflowKey&) const = default;
};

}  // namespace vesk
