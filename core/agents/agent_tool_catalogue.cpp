// The thirteen tools as the MCP server publishes them, in this order.
#include "agents/agent_tools.hpp"

namespace vesk {

using nlohmann::json;

namespace {

// The properties must arrive as a JSON object. The nlohmann library makes one from a braced list
// when each element is a pair that starts with a text, so {{"id", idProperty()}} becomes an object
// with the member "id". The required names become an array, empty when there are none.
json schema(json properties, std::vector<std::string> required) {
  return json{{"type", "object"}, {"properties", std::move(properties)}, {"required", std::move(required)}};
}

// json::object() is spelled out because an empty pair of braces would give null, and "properties"
// has to be an object.
json noArguments() { return schema(json::object(), {}); }

// Workflow and snippet tools share this property, so its text names both lists an id can come
// from.
json idProperty() { return json{{"type", "string"}, {"description", "The id from list_workflows or list_snippets."}}; }

// Nodes and connections are described just as arrays of objects, since a node's fields depend on
// its type. A spec that fits this schema can therefore still be refused by WorkflowSpec::parse, or
// get problems from the validation.
json workflowProperty() {
  // The description is split right after \xA6 because a hex escape takes in every hex digit that
  // follows. Written in one piece, the "f" of "fields" would become part of the escape.
  return json{{"type", "object"},
              {"description",
               "A workflow spec: {name, summary?, variables?, nodes: [{id, type, \xE2\x80\xA6"
               "fields}], connections: [{from, to, port?, "
               "modifier?}]}. Call describe_vesk for node types and fields."},
              {"properties",
               {{"name", {{"type", "string"}}},
                {"summary", {{"type", "string"}}},
                {"variables", {{"type", "object"}, {"additionalProperties", {{"type", "string"}}}}},
                {"nodes", {{"type", "array"}, {"items", {{"type", "object"}}}}},
                {"connections", {{"type", "array"}, {"items", {{"type", "object"}}}}}}},
              {"required", {"name", "nodes"}}};
}

json stringProperty() { return json{{"type", "string"}}; }
json booleanProperty() { return json{{"type", "boolean"}}; }
// The type is a JSON Schema type name such as "string" or "boolean" and is passed on unchecked.
json described(const char* type, const char* description) { return json{{"type", type}, {"description", description}}; }

}  // namespace

// Each name must match a comparison in AgentTools::call, or the published tool answers "Unknown
// tool". The property names must likewise match the keys the tool bodies read. The schemas only
// tell the agent what to send; the bodies check their arguments themselves. For test_workflow the
// schema cannot show that an id or a spec is needed: with neither, workflowSpec throws the error
// the agent sees. Its query is marked as required, yet the body takes a missing one as empty.
std::vector<AgentTools::Tool> AgentTools::tools() const {
  return {
      {"describe_vesk",
       "Explains Vesk Launcher workflows and snippets: every node type and its fields, placeholders ({query}, "
       "{var:name}), script filter JSON, snippet placeholders and the review rules. Call this first.",
       noArguments()},
      {"list_workflows", "Lists installed workflows with id, name, keywords, enabled and review state.", noArguments()},
      {"get_workflow", "Returns one workflow as a spec (the same format create_workflow takes).",
       schema({{"id", idProperty()}}, {"id"})},
      {"validate_workflow", "Checks a workflow spec without installing it and lists any problems.",
       schema({{"workflow", workflowProperty()}}, {"workflow"})},
      {"create_workflow",
       "Installs a new workflow. It arrives disabled and marked for review; the user approves it in Vesk Launcher's "
       "Settings \xE2\x86\x92 Workflows.",
       schema({{"workflow", workflowProperty()}}, {"workflow"})},
      {"update_workflow",
       "Replaces a workflow you created earlier with a new spec. It goes back to disabled and awaiting review.",
       schema({{"id", idProperty()}, {"workflow", workflowProperty()}}, {"id", "workflow"})},
      {"delete_workflow", "Deletes a workflow you created.", schema({{"id", idProperty()}}, {"id"})},
      {"test_workflow",
       "Dry-runs a workflow (an installed one by id, or a spec) with a sample query. Scripts really run; actions such "
       "as opening URLs or copying are only reported. For script filters, shows the items the script returned.",
       schema({{"id", idProperty()},
               {"workflow", workflowProperty()},
               {"query", described("string", "The text typed after the keyword.")},
               {"node", described("string", "Input node id to start from (default: the first input).")}},
              {"query"})},
      {"list_snippets",
       "Lists snippets by collection with id, name, keyword, the full text to type, enabled and review state.",
       noArguments()},
      {"create_snippet",
       "Adds a snippet to the \"From AI Agents\" collection (typed with a ; prefix, e.g. keyword \"addr\" \xE2\x86\x92 "
       ";addr). It arrives disabled and marked for review.",
       schema({{"name", stringProperty()},
               {"keyword", described("string", "Abbreviation without the collection prefix.")},
               {"content", described("string", "Text to insert; may use snippet placeholders (see describe_vesk).")},
               {"autoExpand",
                described("boolean", "Expand when typed (default true). False: only inserted from the launcher.")}},
              {"name", "keyword", "content"})},
      {"update_snippet",
       "Changes a snippet you created; omitted fields keep their value. It goes back to disabled and awaiting review.",
       schema({{"id", idProperty()},
               {"name", stringProperty()},
               {"keyword", stringProperty()},
               {"content", stringProperty()},
               {"autoExpand", booleanProperty()}},
              {"id"})},
      {"delete_snippet", "Deletes a snippet you created.", schema({{"id", idProperty()}}, {"id"})},
      {"preview_snippet", "Renders snippet text with its placeholders filled in, to check the result.",
       schema({{"content", stringProperty()},
               {"fills",
                {{"type", "object"},
                 {"description", "Values for {fill:Name} fields."},
                 {"additionalProperties", {{"type", "string"}}}}},
               {"clipboard", described("string", "Stand-in clipboard text.")}},
              {"content"})},
  };
}

}  // namespace vesk
