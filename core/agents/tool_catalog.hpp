#pragma once
// What an MCP server publishes and calls: a list of tools with their argument schemas and
// one entry point that runs a tool by name. AgentTools is the product's catalogue.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vesk {

struct ToolDescription {
  std::string name;
  std::string description;
  nlohmann::json inputSchema;  // a JSON object
};

// One call of a tool, naming its name and arguments where the request holds them.
struct ToolCall {
  const std::string& name;
  const nlohmann::json& arguments;
};

struct ToolResult {
  std::string text;
  bool isError = false;
  bool operator==(const ToolResult&) const = default;
};

class ToolCatalog {
 public:
  virtual ~ToolCatalog() = default;
  virtual std::vector<ToolDescription> tools() const = 0;
  // Runs a tool; never throws: failures come back as text with isError set.
  virtual ToolResult call(const std::string& name, const nlohmann::json& arguments) = 0;
  // Runs the calls of one request line in order, as one piece of work: a catalogue may keep
  // their changes together and write them once, after the last. One result per call.
  virtual std::vector<ToolResult> callAll(const std::vector<ToolCall>& calls) {
    std::vector<ToolResult> results;
    results.reserve(calls.size());
    for (const auto& each : calls) results.push_back(call(each.name, each.arguments));
    return results;
  }
};

}  // namespace vesk
