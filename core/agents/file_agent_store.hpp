#pragma once
// The agent store over the data folder's "workflows.json" and "snippets.json". Changes from
// several vesk-mcp processes are serialised by an exclusive lock on ".agent.lock". A file
// that exists but cannot be read is never moved or overwritten: the call fails instead.
#include "agents/agent_store.hpp"

namespace vesk {

class FileAgentStore : public AgentStore {
 public:
  explicit FileAgentStore(std::filesystem::path directory);

  const std::filesystem::path& directory() const { return directory_; }
  const std::filesystem::path& lockURL() const { return lockURL_; }

  // Deletes the temporary files that writers killed mid-write left beside workflows.json and
  // snippets.json. Skipped while another process holds the lock: it may be writing now.
  void removeLeftoverTemporaries();

  AgentData load() override;
  std::filesystem::path workflowDirectory(const std::string& workflowID) override;
  std::filesystem::path dataFolder() const override { return directory_; }

 protected:
  void modifyLists(const Body& body) override;

 private:
  std::filesystem::path directory_;
  std::filesystem::path lockURL_;
};

}  // namespace vesk
