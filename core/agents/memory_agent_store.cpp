/*
 * Rejects unusable workflow ids and applies list changes to copies first.
 */
#include "agents/memory_agent_store.hpp"

#include "foundation/data_folder.hpp"

namespace vesk {

std::filesystem::path MemoryAgentStore::workflowDirectory(const std::string& workflowID) {
  if (!Paths::isSafeFolderName(workflowID)) throw AgentStoreError(Paths::unusableWorkflowIDMessage(workflowID));
  return std::filesystem::temp_directory_path();
}

void MemoryAgentStore::modifyLists(const Body& body) {
  // If `body` throws, both members keep their old contents, because they are replaced only after
  // it returns.
  auto changedWorkflows = workflows;
  auto changedSnippets = snippets;
  body(changedWorkflows, changedSnippets);
  workflows = std::move(changedWorkflows);
  snippets = std::move(changedSnippets);
}

}  // namespace vesk
