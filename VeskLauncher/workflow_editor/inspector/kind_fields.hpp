#pragma once
// The fields of a node kind as the inspector's controls see them: one name per field across
// the fourteen cases, and reads and writes of that field in whatever case holds it. Pure;
// any thread.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "workflows/workflow.hpp"

namespace vesk {

enum class KindField {
  keyword,
  title,
  subtitle,
  argument,
  combo,
  input,
  language,
  script,
  items,
  url,
  path,
  appBundleID,
  text,
  paste,
  body,
  name,
  value,
  op,
  compareTo,
};

// The text field `field` of the kind's case, or null when its case has no such text.
std::string* textField(NodeKind& kind, KindField field);
const std::string* textField(const NodeKind& kind, KindField field);

// The pickers' fields (argument, input, language, op): the option titles in case order, the
// index of the kind's value among them, and writing an index. Nothing, or false, when the
// kind's case has no such picker or the index is out of range.
std::vector<std::string> choiceTitles(KindField field);
std::optional<std::size_t> choiceIndex(const NodeKind& kind, KindField field);
bool setChoice(NodeKind& kind, KindField field, std::size_t index);
// The indexes among choiceTitles() that the kind's picker offers, in order: every option,
// except that a script language that cannot run here is offered only to a node holding it.
std::vector<std::size_t> offeredChoices(const NodeKind& kind, KindField field);

// Changes one node's kind in place: `edit` gets the kind only while the node stands in the
// workflow with its kind still of case `caseIndex`; otherwise nothing changes. Each control
// writes its own field this way, so a field changed elsewhere since the control was shown
// keeps its new value, and a control left over from another case writes nothing.
template <class Edit>
bool editKind(std::vector<WorkflowNode>& nodes, const std::string& nodeID, std::size_t caseIndex, Edit&& edit) {
  for (WorkflowNode& node : nodes) {
    if (node.id != nodeID) continue;
    if (node.kind.payload.index() != caseIndex) return false;
    edit(node.kind);
    return true;
  }
  return false;
}

}  // namespace vesk
