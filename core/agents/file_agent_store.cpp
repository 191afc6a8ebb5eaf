#include "agents/file_agent_store.hpp"

#include <utility>

#include "foundation/data_folder.hpp"
#include "foundation/data_folder_lock.hpp"
#include "foundation/json_file_store.hpp"
#include "foundation/leftover_temporaries.hpp"
#include "workflows/workflow_templates.hpp"

namespace vesk {
namespace {

constexpr const char* kWorkflowsFile = "workflows.json";
constexpr const char* kSnippetsFile = "snippets.json";

// Reads one data file; a missing file gives nothing, any other failure throws (a file that
// is too large or not a regular file too, unread). Unlike the application's stores this
// never sets a file aside: the user's data stays where it is.
template <class T>
std::optional<T> readDataFile(const std::filesystem::path& file) {
  auto read = store_detail::readWholeFile(file, kMaxDataFileBytes);
  if (read.outcome == store_detail::ReadOutcome::missing) return std::nullopt;
  std::string reason = read.reason;
  if (read.outcome == store_detail::ReadOutcome::read) {
    try {
      return decodeDocument(read.bytes, DocumentOf<T>{});
    } catch (const std::exception& e) {
      reason = e.what();
    }
  }
  while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ')) reason.pop_back();
  throw AgentStoreError(file.filename().string() + " could not be read (" + reason +
                        "), so nothing was changed. Fix or remove the file in the data folder " +
                        file.parent_path().string() + ".");
}

template <class T>
void writeDataFile(const std::filesystem::path& file, const T& value) {
  JSONFileStore<T> store(file.filename().string(), file.parent_path());
  store.save(value);
  if (auto error = store.lastError())
    throw AgentStoreError("could not save " + file.filename().string() + ": " + error->message);
}

}  // namespace

FileAgentStore::FileAgentStore(std::filesystem::path directory, std::function<void(const std::string&)> say)
    : directory_(std::move(directory)), lockURL_(directory_ / DataFolderLock::kFileName), say_(std::move(say)) {
  Paths::createPrivateDirectory(directory_);
}

void FileAgentStore::sayOnce(const std::string& message) {
  if (say_ && said_.insert(message).second) say_(message);
}

void FileAgentStore::removeLeftoverTemporaries() {
  auto lock = DataFolderLock::tryAcquire(directory_);
  if (!lock || !lock->held()) return;
  vesk::removeLeftoverTemporaries(directory_ / kWorkflowsFile);
  vesk::removeLeftoverTemporaries(directory_ / kSnippetsFile);
}

AgentData FileAgentStore::load() {
  if (held_) return held_->changed;
  AgentData data;
  try {
    auto workflows = readDataFile<std::vector<Workflow>>(directory_ / kWorkflowsFile);
    data.workflows = workflows ? std::move(*workflows) : WorkflowTemplate::all();
    auto snippets = readDataFile<std::vector<SnippetCollection>>(directory_ / kSnippetsFile);
    data.snippets = snippets ? std::move(*snippets) : std::vector<SnippetCollection>{SnippetCollection::starter()};
  } catch (const AgentStoreError& refusal) {
    sayOnce(refusal.what());
    throw;
  }
  return data;
}

FileAgentStore::Held FileAgentStore::readUnderLock() {
  auto lock = DataFolderLock::acquire(directory_);
  AgentData read = load();
  AgentData changed = read;
  return Held{std::move(lock), std::move(read), std::move(changed)};
}

void FileAgentStore::writeChanges(const Held& held) {
  if (held.changed.workflows != held.read.workflows) writeDataFile(directory_ / kWorkflowsFile, held.changed.workflows);
  if (held.changed.snippets != held.read.snippets) writeDataFile(directory_ / kSnippetsFile, held.changed.snippets);
}

void FileAgentStore::modifyLists(const Body& body) {
  if (!held_) held_ = readUnderLock();
  if (batchOpen_) {
    body(held_->changed.workflows, held_->changed.snippets);
    return;
  }
  Held held = std::move(*std::exchange(held_, std::nullopt));
  body(held.changed.workflows, held.changed.snippets);
  writeChanges(held);
}

void FileAgentStore::endBatch() {
  batchOpen_ = false;
  if (!held_) return;
  Held held = std::move(*std::exchange(held_, std::nullopt));
  writeChanges(held);
}

std::filesystem::path FileAgentStore::workflowDirectory(const std::string& workflowID) {
  if (!Paths::isSafeFolderName(workflowID)) throw AgentStoreError(Paths::unusableWorkflowIDMessage(workflowID));
  std::filesystem::path relative = std::filesystem::path("Workflows") / workflowID;
  auto folder = Paths::createPrivateSubfolder(directory_, relative);
  for (const auto& setAside : folder.setAside) sayOnce(setAside.message());
  if (folder.problem) throw AgentStoreError(folder.problem->message);
  return directory_ / relative;
}

}  // namespace vesk
