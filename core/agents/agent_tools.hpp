#pragma once
// What an AI agent can do with the launcher's data: thirteen tools over the agent store.
// Every call answers with a text and an error flag; nothing an agent sends ends the process.
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "agents/agent_store.hpp"
#include "agents/tool_catalog.hpp"
#include "workflows/script_runner.hpp"

namespace vesk {

class AgentTools : public ToolCatalog {
 public:
  using Tool = ToolDescription;
  using Result = ToolResult;

  // A bad request; its message reaches the agent unchanged.
  class ToolError : public std::runtime_error {
   public:
    explicit ToolError(const std::string& message) : std::runtime_error(message) {}
    std::string message() const { return what(); }
  };

  static constexpr const char* agentCollectionID = "agent-snippets";

  AgentTools(AgentStore& store, ScriptRunning& scripts) : store_(store), scripts_(scripts) {}

  std::vector<Tool> tools() const override;
  Result call(const std::string& name, const nlohmann::json& arguments) override;
  // The calls' changes are written together after the last (a dry run's scripts excepted:
  // what came before one is written before it starts, so no lock is held while they run).
  // When that write fails, every call that changed something answers with the failure.
  std::vector<Result> callAll(const std::vector<ToolCall>& calls) override;

  // Argument readers shared by the tool bodies.
  static std::string requiredString(const std::string& key, const nlohmann::json& arguments);
  static nlohmann::json workflowSpec(const nlohmann::json& arguments);
  static std::string normalizedKeyword(const std::string& keyword);
  static std::string jsonText(const nlohmann::json& value);
  // A value between two quotation marks, as the tools' texts show names, ids and keys.
  static std::string quoted(const std::string& text) { return "\"" + text + "\""; }

  // Workflow tools.
  std::string listWorkflows();
  std::string getWorkflow(const nlohmann::json& arguments);
  std::string validateWorkflow(const nlohmann::json& arguments);
  std::string createWorkflow(const nlohmann::json& arguments);
  std::string updateWorkflow(const nlohmann::json& arguments);
  std::string deleteWorkflow(const nlohmann::json& arguments);
  std::string testWorkflow(const nlohmann::json& arguments);

  // Snippet tools.
  std::string listSnippets();
  std::string createSnippet(const nlohmann::json& arguments);
  std::string updateSnippet(const nlohmann::json& arguments);
  std::string deleteSnippet(const nlohmann::json& arguments);
  std::string previewSnippet(const nlohmann::json& arguments);

  static nlohmann::json workflowSummary(const Workflow& workflow);
  static std::string installReport(const std::string& firstLine, const std::vector<std::string>& problems);
  static nlohmann::json collectionSummary(const SnippetCollection& collection);
  static nlohmann::json snippetSummary(const Snippet& snippet, const SnippetCollection& collection);
  // The name of the first enabled snippet of an enabled collection typed as `typed`.
  static std::optional<std::string> keywordOwner(const std::string& typed,
                                                 const std::vector<SnippetCollection>& collections);

  AgentStore& store() { return store_; }
  ScriptRunning& scripts() { return scripts_; }

 private:
  AgentStore& store_;
  ScriptRunning& scripts_;
};

}  // namespace vesk
