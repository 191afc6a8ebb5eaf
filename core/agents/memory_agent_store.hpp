#pragma once
// The agent store kept in memory, for use without a data folder.
#include "agents/agent_store.hpp"

namespace vesk {

class MemoryAgentStore : public AgentStore {
 public:
  MemoryAgentStore(std::vector<Workflow> workflows, std::vector<SnippetCollection> snippets)
      : workflows(std::move(workflows)), snippets(std::move(snippets)) {}

  AgentData load() override { return {workflows, snippets}; }
  // Every id gets the temporary folder; nothing is created.
  std::filesystem::path workflowDirectory(const std::string& workflowID) override;
  std::filesystem::path dataFolder() const override { return std::filesystem::temp_directory_path(); }
  KeyCombo launcherShortcut() const override { return launcherHotkey; }

  std::vector<Workflow> workflows;
  std::vector<SnippetCollection> snippets;
  KeyCombo launcherHotkey = KeyCombo::defaultHotkey;

 protected:
  void modifyLists(const Body& body) override;
};

}  // namespace vesk
