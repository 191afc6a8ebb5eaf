// test_workflow: a dry run of a stored workflow or of a spec. Scripts really run, in the
// workflow's own folder; every other action is only written into the report.
#include <memory>
#include <optional>

#include "agents/agent_tools.hpp"
#include "agents/dry_run_environment.hpp"
#include "agents/dry_run_script_runner.hpp"
#include "agents/workflow_spec.hpp"
#include "foundation/text.hpp"
#include "foundation/uuid.hpp"
#include "workflows/script_filter_output.hpp"
#include "workflows/workflow_runner.hpp"

namespace vesk {

using nlohmann::json;

namespace {

// Every script of a dry run gets this long, the filter at the start included.
constexpr double kDryRunScriptTimeout = 15;
// The most script-filter items a report lists (all of them are counted).
constexpr std::size_t kListedFilterItems = 20;
// Shown in the item list for an item without an arg, which sets it apart from an item whose arg is
// an empty text and prints as nothing.
constexpr const char* kNoArgument = "\u2205";

// A member that is a non-empty text, or nothing.
std::optional<std::string> nonEmptyText(const json& arguments, const char* key) {
  // Any JSON value can arrive here, and one that is not an object has no members to look up.
  if (!arguments.is_object()) return std::nullopt;
  auto value = arguments.find(key);
  // An empty text or a wrong type counts as absent, so an "id" of "" makes testWorkflow turn to
  // the spec instead of reporting an unknown id.
  if (value == arguments.end() || !value->is_string() || value->get_ref<const std::string&>().empty())
    return std::nullopt;
  return value->get<std::string>();
}

// Line breaks go between entries, not after the last: "a" and "b" give "a\nb", and an empty list
// gives an empty text.
std::string joinedLines(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out.push_back('\n');
    out += lines[i];
  }
  return out;
}

// What the chosen item puts in place of the typed query and the empty variables before the run
// goes on.
struct Continuation {
  std::string query;
  std::map<std::string, std::string> variables;
};

// Runs a script filter once and reports what it returned. Gives the query and variables of
// its first actionable item to go on with, or nothing when there is none.
std::optional<Continuation> runFilter(const NodeKind::ScriptFilter& filter, const std::string& query,
                                      const Workflow& workflow, const ScriptRunning& scripts,
                                      std::vector<std::string>& lines) {
  ScriptResult result = scripts.run(filter.language, filter.script, query, workflow.variables, kDryRunScriptTimeout);
  // The exit code and a timeout are reported but stop nothing: the output is parsed and its items
  // are used either way.
  lines.push_back("Script filter exit code " + std::to_string(result.exitCode) +
                  (result.timedOut ? " (timed out)" : "") + ".");
  std::string errors = text::trimmedWhitespaceAndNewlines(result.stderrText());
  if (!errors.empty()) lines.push_back("stderr:\n" + errors);

  ScriptFilterOutput output = ScriptFilterOutput::parse(result.stdout);
  lines.push_back("Items (" + std::to_string(output.items.size()) + "):");
  for (std::size_t i = 0; i < output.items.size() && i < kListedFilterItems; ++i) {
    const ScriptFilterItem& item = output.items[i];
    lines.push_back("- " + item.title + " | " + item.subtitle + " | arg: " + item.arg.value_or(kNoArgument) +
                    (item.valid ? "" : " | not actionable"));
  }

  // The search covers the whole output, not just the listed part. If the first 25 items are not
  // actionable and the 26th is, that one is chosen though the report does not list it.
  for (const ScriptFilterItem& item : output.items) {
    if (!item.valid) continue;
    // The item's variables are laid over those of the whole output, and the item wins on a shared
    // name: {a:1, b:2} with an item's {b:3} gives {a:1, b:3}. A missing arg becomes an empty
    // query.
    Continuation next{item.arg.value_or(""), output.variables};
    for (const auto& [name, value] : item.variables) next.variables[name] = value;
    lines.push_back("Continuing as if the first actionable item was chosen (arg " + AgentTools::quoted(next.query) +
                    ").");
    return next;
  }
  lines.push_back("No actionable item, so nothing runs after the filter.");
  return std::nullopt;
}

}  // namespace

// Picks the workflow, then the start node, then plays the user's choice if that node is a filter,
// and runs from there. An id takes precedence over a spec. Failures are thrown and become error
// texts in call.
std::string AgentTools::testWorkflow(const json& arguments) {
  Workflow workflow;
  if (auto id = nonEmptyText(arguments, "id")) {
    std::vector<Workflow> stored = store_.load().workflows;
    auto found = std::find_if(stored.begin(), stored.end(), [&](const Workflow& each) { return each.id == *id; });
    if (found == stored.end()) throw ToolError("No workflow with id " + quoted(*id) + ".");
    workflow = std::move(*found);
  } else {
    // The fresh id also names the folder the scripts are given, so a spec does not share the
    // folder of a stored workflow.
    workflow = WorkflowSpec::parse(workflowSpec(arguments), newUUID());
  }

  std::string query;
  // The contains check has to come first: on a const object, operator[] with a missing key is
  // undefined. Without a text here the query stays empty.
  if (arguments.is_object() && arguments.contains("query") && arguments["query"].is_string())
    query = arguments["query"].get<std::string>();

  std::optional<WorkflowNode> start;
  if (auto nodeID = nonEmptyText(arguments, "node")) {
    const WorkflowNode* named = workflow.node(*nodeID);
    if (named == nullptr) throw ToolError("No node " + quoted(*nodeID) + " in the workflow.");
    start = *named;
  } else {
    std::vector<WorkflowNode> inputs = workflow.triggers();
    if (inputs.empty()) throw ToolError("The workflow has no input node to start from.");
    start = inputs.front();
  }

  // The filter and the later steps share this runner, so both get the same folder. It keeps a
  // reference to scripts_, not a copy.
  auto scripts = std::make_shared<ProcessScriptRunnerOverride>(scripts_, store_.workflowDirectory(workflow.id));
  std::vector<std::string> lines;
  std::map<std::string, std::string> variables;

  if (const auto* list = start->kind.as<NodeKind::ListFilter>()) {
    if (list->items.empty()) throw ToolError("The list filter has no items.");
    // The item's argument replaces the typed query, which has no effect when the run starts at a
    // list filter.
    query = list->items.front().argument;
    lines.push_back("Continuing as if " + quoted(list->items.front().title) + " was chosen.");
  } else if (const auto* filter = start->kind.as<NodeKind::ScriptFilter>()) {
    auto next = runFilter(*filter, query, workflow, *scripts, lines);
    // Without an actionable item the report ends here and has no "Steps:" part.
    if (!next) return joinedLines(lines);
    query = std::move(next->query);
    variables = std::move(next->variables);
  }

  auto environment = std::make_shared<DryRunEnvironment>();
  WorkflowRunner runner{environment, scripts, kDryRunScriptTimeout};
  WorkflowRunLog log = runner.run(workflow, start->id, query, variables, ConnectionModifier::none);

  lines.push_back("Steps:");
  for (const auto& step : log.steps) lines.push_back("- " + step.nodeName + ": " + step.message);
  // The runner shares this environment and fills it during the run, so the actions can be read
  // only after run has returned.
  std::vector<std::string> actions = environment->actionTexts();
  if (actions.empty()) {
    lines.push_back("No actions.");
  } else {
    lines.push_back("Actions that would run:");
    for (const auto& action : actions) lines.push_back("- " + action);
  }
  return joinedLines(lines);
}

}  // namespace vesk
