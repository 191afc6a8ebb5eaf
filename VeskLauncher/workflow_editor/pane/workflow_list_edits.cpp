/*
 * Works on workflows as plain values: lookups by id, building new or copied workflows, and small
 * layout and label rules. Lookups scan the list from the front and report a missing id as an empty
 * result. Functions that make workflows return them and leave their arguments unchanged, so
 * storing the result is up to the caller.
 */
#include "workflow_editor/pane/workflow_list_edits.hpp"

#include <map>

#include <nlohmann/json.hpp>

#include "foundation/uuid.hpp"
#include "workflows/workflow_templates.hpp"

namespace vesk {

std::optional<std::size_t> selectedIndex(const std::vector<Workflow>& workflows,
                                         const std::optional<std::string>& selection) {
  if (!selection) return std::nullopt;
  for (std::size_t i = 0; i < workflows.size(); ++i)
    if (workflows[i].id == *selection) return i;
  return std::nullopt;
}

const Workflow* workflowWithID(const std::vector<Workflow>& workflows, const std::string& id) {
  for (const Workflow& workflow : workflows)
    if (workflow.id == id) return &workflow;
  return nullptr;
}

Workflow newWorkflow() {
  Workflow workflow;
  workflow.id = newUUID();
  workflow.name = "New Workflow";
  workflow.addNode(NodeKind::Keyword{"", "", "", ArgumentRequirement::optional}, {60, 80});
  return workflow;
}

std::optional<Workflow> duplicated(const Workflow& source) {
  Workflow copy;
  try {
    // Going through JSON yields a copy that shares nothing with the source; an exception on either
    // leg ends in an empty result.
    copy = nlohmann::json(source).get<Workflow>();
  } catch (const std::exception&) {
    return std::nullopt;
  }
  std::map<std::string, std::string> newIDs;
  for (auto& node : copy.nodes) {
    auto fresh = newUUID();
    // The old id is recorded before it is overwritten, because the connections still refer to it.
    newIDs[node.id] = fresh;
    node.id = std::move(fresh);
  }
  const auto mapped = [&](const std::string& id) {
    const auto found = newIDs.find(id);
    // An id that belongs to no copied node is kept as it is, so such a connection end stays
    // unmatched.
    return found == newIDs.end() ? id : found->second;
  };
  for (auto& connection : copy.connections) {
    connection.id = newUUID();
    connection.from = mapped(connection.from);
    connection.to = mapped(connection.to);
  }
  copy.id = newUUID();
  copy.name += " Copy";
  copy.isEnabled = false;
  return copy;
}

std::vector<Workflow> missingExamples(const std::vector<Workflow>& workflows) {
  std::vector<Workflow> missing;
  for (auto& example : WorkflowTemplate::all())
    if (!selectedIndex(workflows, example.id)) missing.push_back(std::move(example));
  return missing;
}

CanvasPoint nodeGridPosition(std::size_t existingNodes) {
  // The remainder picks the column and the quotient the row: with 5 nodes present the next goes to
  // (60 + 250 * 1, 60 + 130 * 1) = (310, 190).
  return {60.0 + 250.0 * double(existingNodes % 4), 60.0 + 130.0 * double(existingNodes / 4)};
}

std::optional<std::string> rowKeyword(const Workflow& workflow) {
  for (const auto& trigger : workflow.triggers()) {
    // Hotkey triggers are passed over whatever their keywordValue() gives.
    if (trigger.kind.as<NodeKind::Hotkey>()) continue;
    const auto keyword = trigger.kind.keywordValue();
    if (keyword && !keyword->empty()) return keyword;
  }
  return std::nullopt;
}

}  // namespace vesk
