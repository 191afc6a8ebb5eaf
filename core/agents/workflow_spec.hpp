#pragma once
// The flat form of a workflow that AI agents read and write: a name, an optional summary and
// variables, a list of nodes (each a "type" with that type's fields and an optional "id" of
// the agent's own choosing) and a list of connections between those ids. Nothing here
// touches storage.
#include <array>
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "workflows/node_kind.hpp"
#include "workflows/workflow.hpp"

namespace vesk::WorkflowSpec {

// The first problem found in a spec, as a sentence that tells the agent what to fix.
struct SpecError : std::exception {
  std::string message;

  explicit SpecError(std::string message) : message(std::move(message)) {}
  const char* what() const noexcept override { return message.c_str(); }
  bool operator==(const SpecError& other) const { return message == other.message; }
};

// One node type as agents see it.
struct NodeType {
  std::string_view type;  // the "type" text, also the node kind's case name
  NodeKind::Category category;
  std::string_view fields;
  std::string_view summary;
};

// The fourteen types in node-kind order.
extern const std::array<NodeType, NodeKind::kCaseCount> nodeTypes;

// Reads a spec object into a workflow with the given id: enabled, without agent marks, its
// nodes laid out on the canvas. Throws SpecError for the first problem.
Workflow parse(const nlohmann::json& spec, const std::string& id);

// The kind of the node object at 0-based position `index` of "nodes". Throws SpecError.
NodeKind nodeKind(const nlohmann::json& node, std::size_t index);

// 1 to 64 characters, each an ASCII letter or digit, "-" or "_".
bool isValidNodeID(std::string_view id);

// The spec object of a stored workflow, in the shape `parse` reads back (plus the id, the
// enabled flag and the agent marks). Positions, connection ids and list item ids are left out.
nlohmann::json exportSpec(const Workflow& workflow);

// Places every node on the canvas: inputs in the left column, each further step along the
// connections one column to the right, nodes of a column stacked in node order.
void layout(Workflow& workflow);

}  // namespace vesk::WorkflowSpec
