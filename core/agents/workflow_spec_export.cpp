/*
 * Turns a stored workflow into the JSON object that agents read. Nodes and connections are written
 * in stored order; a visit over each node's payload gives the fields of its type, to which the
 * type, id and label are then added. Labels, ports, modifiers and variables that hold what the
 * reader would assume anyway are left out.
 */
#include "agents/workflow_spec.hpp"

#include "foundation/overloaded.hpp"

namespace vesk::WorkflowSpec {
namespace {

using nlohmann::json;

// The type and the fields of a node kind, every field written even when empty.
json kindMembers(const NodeKind& kind) {
  // Empty fields have to be written because the reader fills in missing ones: a notification
  // without "body" would come back with "{query}" as its body. There is no catch-all lambda, so a
  // new payload type won't compile until it gets its own here.
  json out = std::visit(
      Overloaded{
          [](const NodeKind::Keyword& k) -> json {
            return {{"keyword", k.keyword},
                    {"title", k.title},
                    {"subtitle", k.subtitle},
                    {"argument", rawValue(k.argument)}};
          },
          [](const NodeKind::Hotkey& k) -> json {
            // A hotkey node without a combination gives the empty text, which the reader takes
            // back as no combination.
            return {{"shortcut", k.combo ? k.combo->specString() : ""}, {"input", rawValue(k.input)}};
          },
          [](const NodeKind::ScriptFilter& k) -> json {
            return {{"keyword", k.keyword},
                    {"title", k.title},
                    {"language", rawValue(k.language)},
                    {"script", k.script},
                    {"argument", rawValue(k.argument)}};
          },
          [](const NodeKind::ListFilter& k) -> json {
            json items = json::array();
            // An empty argument is written too; if it were left out, the reader would use the
            // item's title instead.
            for (const auto& item : k.items)
              items.push_back({{"title", item.title}, {"subtitle", item.subtitle}, {"argument", item.argument}});
            return {{"keyword", k.keyword}, {"title", k.title}, {"items", items}};
          },
          [](const NodeKind::OpenURL& k) -> json {
            return {{"url", k.url}};
          },
          [](const NodeKind::OpenFile& k) -> json {
            return {{"path", k.path}, {"app", k.appBundleID}};
          },
          [](const NodeKind::RevealInFinder& k) -> json {
            return {{"path", k.path}};
          },
          [](const NodeKind::RunScript& k) -> json {
            return {{"language", rawValue(k.language)}, {"script", k.script}};
          },
          [](const NodeKind::CopyToClipboard& k) -> json {
            return {{"text", k.text}, {"paste", k.paste}};
          },
          [](const NodeKind::Notification& k) -> json {
            return {{"title", k.title}, {"body", k.body}};
          },
          [](const NodeKind::LargeType& k) -> json {
            return {{"text", k.text}};
          },
          [](const NodeKind::SetVariable& k) -> json {
            return {{"name", k.name}, {"value", k.value}};
          },
          [](const NodeKind::ReplaceQuery& k) -> json {
            return {{"value", k.value}};
          },
          [](const NodeKind::Condition& k) -> json {
            return {{"value", k.value}, {"operator", rawValue(k.op)}, {"compareTo", k.compareTo}};
          },
      },
      kind.payload);
  out["type"] = kind.caseName();
  return out;
}

json nodeObject(const WorkflowNode& node) {
  json out = kindMembers(node.kind);
  out["id"] = node.id;
  if (!node.note.empty()) out["label"] = node.note;
  return out;
}

json connectionObject(const WorkflowConnection& connection) {
  json out = {{"from", connection.from}, {"to", connection.to}};
  // A missing port is read as "out", so just the others, such as a condition's "true" and "false",
  // need writing.
  if (connection.fromPort != "out") out["port"] = connection.fromPort;
  if (connection.modifier != ConnectionModifier::none) out["modifier"] = rawValue(connection.modifier);
  return out;
}

}  // namespace

json exportSpec(const Workflow& workflow) {
  // Started as an array so that a workflow without nodes gives [] and not null.
  json nodes = json::array();
  for (const auto& node : workflow.nodes) nodes.push_back(nodeObject(node));
  json connections = json::array();
  for (const auto& connection : workflow.connections) connections.push_back(connectionObject(connection));
  // The reader gets the id as a separate argument and doesn't look at the id, enabled and agent
  // members, so sending them back changes nothing.
  json out = {
      {"id", workflow.id},
      {"name", workflow.name},
      {"summary", workflow.summary},
      {"enabled", workflow.isEnabled},
      {"createdByAgent", workflow.createdByAgent},
      {"pendingReview", workflow.pendingReview},
      {"nodes", nodes},
      {"connections", connections},
  };
  if (!workflow.variables.empty()) out["variables"] = workflow.variables;
  return out;
}

}  // namespace vesk::WorkflowSpec
