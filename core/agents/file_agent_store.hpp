#pragma once
// The agent store over the data folder's two shared lists (SharedListFile). Changes from
// several vesk-mcp processes and the application are serialised by the lists' lock. A file
// that exists but cannot be read is never moved or overwritten: the call fails instead. A
// batch holds the lock from its first change to its end, and reads and writes each file once. A
// link or anything else standing where a workflow's folder should be is set aside. One thread
// at a time.
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "agents/agent_store.hpp"
#include "agents/shared_list_file.hpp"
#include "foundation/data_folder_lock.hpp"

namespace vesk {

class FileAgentStore : public AgentStore {
 public:
  // `say`, when given, hears once each file that could not be read and each entry set aside,
  // as a sentence for the user.
  explicit FileAgentStore(std::filesystem::path directory, std::function<void(const std::string&)> say = {});

  // Deletes the temporary files that writers killed mid-write left beside workflows.json and
  // snippets.json. Skipped while another process holds the lock: it may be writing now.
  void removeLeftoverTemporaries();

  AgentData load() override;
  std::filesystem::path workflowDirectory(const std::string& workflowID) override;
  std::filesystem::path dataFolder() const override { return directory_; }
  // Read afresh from the launcher's settings file on every call, and only read: the launcher
  // owns that file and sets a damaged one aside itself (it then holds the default, as here).
  KeyCombo launcherShortcut() const override;
  void beginBatch() override { batchOpen_ = true; }
  void endBatch() override;

 protected:
  void modifyLists(const Body& body) override;

 private:
  // The lists read under the lock, and as the changes since have left them.
  struct Held {
    DataFolderLock lock;
    AgentData read;
    AgentData changed;
  };
  Held readUnderLock();
  void writeChanges(const Held& held);
  void sayOnce(const std::string& message);
  // The list in its file, or its defaults while the file is missing; throws when it cannot be read.
  template <class T>
  std::vector<T> readList(SharedListFile<T>& file);

  std::filesystem::path directory_;
  SharedListFile<Workflow> workflows_;
  SharedListFile<SnippetCollection> snippets_;
  std::function<void(const std::string&)> say_;
  std::set<std::string> said_;
  bool batchOpen_ = false;
  // From the first change of an open batch to its end.
  std::optional<Held> held_;
};

}  // namespace vesk
