// Dispatch of a tool call by name, the turning of failures into texts, and the argument
// readers every tool body shares.
#include "agents/agent_tools.hpp"

#include "agents/agent_guide.hpp"
#include "agents/workflow_spec.hpp"
#include "foundation/json_read.hpp"
#include "foundation/json_writer.hpp"
#include "foundation/text.hpp"

namespace vesk {

using nlohmann::json;

// The tool bodies return their text or throw, and this is where a throw becomes a result with the
// error flag set. A new tool needs a line here and an entry in tools().
AgentTools::Result AgentTools::call(const std::string& name, const json& arguments) {
  try {
    if (name == "describe_vesk") return {AgentGuide::text(store_.dataFolder()), false};
    if (name == "list_workflows") return {listWorkflows(), false};
    if (name == "get_workflow") return {getWorkflow(arguments), false};
    if (name == "validate_workflow") return {validateWorkflow(arguments), false};
    if (name == "create_workflow") return {createWorkflow(arguments), false};
    if (name == "update_workflow") return {updateWorkflow(arguments), false};
    if (name == "delete_workflow") return {deleteWorkflow(arguments), false};
    if (name == "test_workflow") return {testWorkflow(arguments), false};
    if (name == "list_snippets") return {listSnippets(), false};
    if (name == "create_snippet") return {createSnippet(arguments), false};
    if (name == "update_snippet") return {updateSnippet(arguments), false};
    if (name == "delete_snippet") return {deleteSnippet(arguments), false};
    if (name == "preview_snippet") return {previewSnippet(arguments), false};
    return {"Unknown tool " + quoted(name) + ".", true};
  } catch (const WorkflowSpec::SpecError& e) {
    return {e.message, true};
  } catch (const ToolError& e) {
    // ToolError is a std::runtime_error, so this handler must stand before the one for
    // std::exception; otherwise its message would get the "Failed: " prefix.
    return {e.message(), true};
  } catch (const std::exception& e) {
    return {std::string("Failed: ") + e.what(), true};
  }
}

// Results keep the order of the calls, one for each. For create, test, create, the first change is
// written before the test starts, the test runs outside a batch, and a new batch takes the second
// create.
std::vector<AgentTools::Result> AgentTools::callAll(const std::vector<ToolCall>& calls) {
  std::vector<Result> results;
  results.reserve(calls.size());
  std::vector<std::size_t> unsaved;  // the calls whose changes wait for the batch's write
  auto writeBatch = [&] {
    try {
      store_.endBatch();
    } catch (const std::exception& e) {
      // These calls had already answered with success, so their results are replaced. The
      // exception stops here and the remaining calls still run.
      for (std::size_t index : unsaved) results[index] = {std::string("Failed: ") + e.what(), true};
    }
    // Forgets the calls of this batch, so that a later batch that fails does not overwrite answers
    // whose changes are already written.
    unsaved.clear();
  };
  store_.beginBatch();
  for (const auto& each : calls) {
    bool runsScripts = each.name == "test_workflow";
    if (runsScripts) writeBatch();
    // A call that leaves this count unchanged keeps its own answer even if the batch's write
    // fails.
    auto before = store_.modifications();
    results.push_back(call(each.name, each.arguments));
    if (store_.modifications() != before) unsaved.push_back(results.size() - 1);
    if (runsScripts) store_.beginBatch();
  }
  writeBatch();
  return results;
}

// A text of nothing but spaces and tabs counts as missing, but an accepted one is returned
// untrimmed.
std::string AgentTools::requiredString(const std::string& key, const json& arguments) {
  auto value = arguments.is_object() ? arguments.find(key) : arguments.end();
  if (arguments.is_object() && value != arguments.end() && value->is_string()) {
    const std::string& text = value->get_ref<const std::string&>();
    if (!text::trimmedSpacesAndTabs(text).empty()) return text;
  }
  throw ToolError(quoted(key) + " is required.");
}

// Takes the spec as an object or as a text holding one. A text that parses to something else, such
// as an array, ends in the same error as a missing member.
json AgentTools::workflowSpec(const json& arguments) {
  auto value = arguments.is_object() ? arguments.find("workflow") : arguments.end();
  if (arguments.is_object() && value != arguments.end()) {
    if (value->is_object()) return *value;
    if (value->is_string()) {
      try {
        json parsed = parseJson(value->get_ref<const std::string&>());
        if (parsed.is_object()) return parsed;
      } catch (const DecodeError&) {
        // Explained by the error below.
      }
    }
  }
  throw ToolError("Pass the workflow spec as " + quoted("workflow") + ": {name, nodes, connections}.");
}

// The collection prefix is not part of a stored keyword, so leading semicolons go: " ;;addr "
// gives "addr", and ";" gives an empty text.
std::string AgentTools::normalizedKeyword(const std::string& keyword) {
  std::string trimmed = text::trimmedSpacesAndTabs(keyword);
  std::size_t semicolons = trimmed.find_first_not_of(';');
  return semicolons == std::string::npos ? std::string() : trimmed.substr(semicolons);
}

std::string AgentTools::jsonText(const json& value) { return writeJson(value, kFileJson); }

}  // namespace vesk
