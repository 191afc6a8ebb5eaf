// The workflow tools: agents exchange workflows as flat specs; what they install or change
// is stored disabled and awaiting review, and only workflows agents made can be changed.
#include <algorithm>

#include "agents/agent_tools.hpp"
#include "agents/workflow_spec.hpp"
#include "foundation/uuid.hpp"
#include "workflows/workflow_library.hpp"

namespace vesk {

using nlohmann::json;

namespace {

// Must run after the parse and before the workflow is stored. On an update it takes back an
// earlier approval, and createdByAgent is the flag that later lets updateWorkflow and
// deleteWorkflow touch the entry.
void markAsAgentMade(Workflow& workflow) {
  workflow.isEnabled = false;
  workflow.createdByAgent = true;
  workflow.pendingReview = true;
}

// Gives end() when no id matches. The iterator points into the caller's list, so that list must
// outlive it and not grow in between.
std::vector<Workflow>::iterator findWorkflow(std::vector<Workflow>& workflows, const std::string& id) {
  return std::find_if(workflows.begin(), workflows.end(), [&](const Workflow& w) { return w.id == id; });
}

}  // namespace

json AgentTools::workflowSummary(const Workflow& workflow) {
  json keywords = json::array();
  for (const auto& node : workflow.triggers()) {
    // Triggers without a keyword, or with an empty one, add nothing, so the array can be shorter
    // than the list of triggers or empty.
    if (auto keyword = node.kind.keywordValue(); keyword && !keyword->empty()) keywords.push_back(*keyword);
  }
  return json{{"id", workflow.id},
              {"name", workflow.name},
              {"summary", workflow.summary},
              {"keywords", keywords},
              {"enabled", workflow.isEnabled},
              {"pendingReview", workflow.pendingReview},
              {"createdByAgent", workflow.createdByAgent}};
}

// Problems do not undo the installation: the workflow is stored by the time this text is built,
// which is why the agent is sent to update_workflow.
std::string AgentTools::installReport(const std::string& firstLine, const std::vector<std::string>& problems) {
  std::string text = firstLine +
                     "\nIt is disabled until the user reviews and approves it in Vesk Launcher \xE2\x86\x92 Settings "
                     "\xE2\x86\x92 Workflows.";
  if (!problems.empty()) {
    text += "\nProblems to fix (use update_workflow):";
    for (const auto& problem : problems) text += "\n- " + problem;
  }
  return text;
}

std::string AgentTools::listWorkflows() {
  json entries = json::array();
  for (const auto& workflow : store_.load().workflows) entries.push_back(workflowSummary(workflow));
  return jsonText(json{{"workflows", entries}});
}

std::string AgentTools::getWorkflow(const json& arguments) {
  std::string id = requiredString("id", arguments);
  // The list is kept in a local variable because the iterator found in it is still used for the
  // export below.
  auto workflows = store_.load().workflows;
  auto found = findWorkflow(workflows, id);
  if (found == workflows.end()) throw ToolError("No workflow with id " + quoted(id) + ". Use list_workflows.");
  return jsonText(WorkflowSpec::exportSpec(*found));
}

std::string AgentTools::validateWorkflow(const json& arguments) {
  json spec = workflowSpec(arguments);
  // The id serves this check alone, as nothing is stored. A spec that cannot be parsed throws here
  // and is answered as an error, not as a list of problems.
  Workflow workflow = WorkflowSpec::parse(spec, newUUID());
  auto problems = WorkflowLibrary::validate(workflow, store_.load().workflows, store_.launcherShortcut());
  if (problems.empty()) return "Valid. No problems found.";
  std::string text = "Problems:";
  for (const auto& problem : problems) text += "\n- " + problem;
  return text;
}

std::string AgentTools::createWorkflow(const json& arguments) {
  json spec = workflowSpec(arguments);
  std::string id = newUUID();
  Workflow workflow = WorkflowSpec::parse(spec, id);
  markAsAgentMade(workflow);
  // Read before modify, so that outside a batch the lists are not kept locked while the settings
  // are read.
  const KeyCombo launcherShortcut = store_.launcherShortcut();
  auto problems = store_.modify([&](std::vector<Workflow>& workflows, auto&) {
    // Checked before it is added, so the list it is compared with holds just the other workflows.
    // It is stored whatever the check finds.
    auto found = WorkflowLibrary::validate(workflow, workflows, launcherShortcut);
    workflows.push_back(workflow);
    return found;
  });
  return installReport("Installed workflow " + quoted(workflow.name) + " with id " + id + ".", problems);
}

std::string AgentTools::updateWorkflow(const json& arguments) {
  std::string id = requiredString("id", arguments);
  json spec = workflowSpec(arguments);
  // Parsing with the stored id keeps the workflow's identity and its folder. A bad spec throws
  // here, before the lists are touched.
  Workflow workflow = WorkflowSpec::parse(spec, id);
  markAsAgentMade(workflow);
  const KeyCombo launcherShortcut = store_.launcherShortcut();
  auto problems = store_.modify([&](std::vector<Workflow>& workflows, auto&) {
    auto stored = findWorkflow(workflows, id);
    // Both refusals must come before the first change. In an open batch the lists are shared with
    // the other calls, so a change made ahead of a throw would be written along with theirs.
    if (stored == workflows.end()) throw ToolError("No workflow with id " + quoted(id) + ".");
    if (!stored->createdByAgent)
      throw ToolError(
          quoted(stored->name) +
          " was made by the user; agents can only change workflows they created. Create a new one instead.");
    *stored = workflow;
    // By now the list holds the new version in place of the old one, so the old content cannot
    // cause a problem.
    return WorkflowLibrary::validate(workflow, workflows, launcherShortcut);
  });
  return installReport("Updated workflow " + quoted(workflow.name) + ".", problems);
}

std::string AgentTools::deleteWorkflow(const json& arguments) {
  std::string id = requiredString("id", arguments);
  std::string name = store_.modify([&](std::vector<Workflow>& workflows, auto&) {
    auto stored = findWorkflow(workflows, id);
    if (stored == workflows.end()) throw ToolError("No workflow with id " + quoted(id) + ".");
    if (!stored->createdByAgent)
      throw ToolError(quoted(stored->name) + " was made by the user; agents can only delete workflows they created.");
    // Copied before the erase, which makes the iterator invalid; the answer needs the name
    // afterwards.
    std::string removed = stored->name;
    workflows.erase(stored);
    return removed;
  });
  return "Deleted workflow " + quoted(name) + ".";
}

}  // namespace vesk
