/*
 * Keeps the workflows and snippets of one data folder and changes them under a lock. A single
 * change locks, reads, runs the body and writes. In a batch the first change locks and reads into
 * held_, later ones work on the same copy, and endBatch writes it. While held_ is filled, load
 * answers from it, so calls see the batch's earlier changes.
 */
#include "agents/file_agent_store.hpp"

#include <utility>

#include "foundation/data_folder.hpp"
#include "search/app_settings.hpp"

namespace vesk {
namespace {

// Writes a list the body changed, merged with whatever reached its file meanwhile.
template <class T>
void writeList(SharedListFile<T>& file, const DataFolderLock& lock, const std::vector<T>& read,
               const std::vector<T>& changed) {
  // An unchanged list leaves its file alone, so a snippet edit does not rewrite the workflows.
  if (changed == read) return;
  auto saved = file.saveHolding(lock, read, changed);
  if (saved.problem) throw AgentStoreError(*saved.problem);
}

}  // namespace

FileAgentStore::FileAgentStore(std::filesystem::path directory, std::function<void(const std::string&)> say)
    : directory_(std::move(directory)),
      workflows_(directory_, DamagedFile::kept),
      snippets_(directory_, DamagedFile::kept),
      say_(std::move(say)) {
  Paths::createPrivateDirectory(directory_);
}

void FileAgentStore::sayOnce(const std::string& message) {
  // The insert succeeds just the first time a message comes, which keeps repeated reads from
  // repeating it.
  if (say_ && said_.insert(message).second) say_(message);
}

void FileAgentStore::removeLeftoverTemporaries() { removeSharedListTemporaries(directory_); }

KeyCombo FileAgentStore::launcherShortcut() const {
  return SettingsFileStore(kSettingsFileName, directory_, kSettingsFileMaxBytes).peek().value_or(AppSettings{}).hotkey;
}

template <class T>
std::vector<T> FileAgentStore::readList(SharedListFile<T>& file) {
  auto read = file.read();
  if (read.problem) {
    sayOnce(*read.problem);
    throw AgentStoreError(*read.problem);
  }
  return read.value ? std::move(*read.value) : SharedListFile<T>::defaults();
}

AgentData FileAgentStore::load() {
  if (held_) return held_->changed;
  AgentData data;
  data.workflows = readList(workflows_);
  data.snippets = readList(snippets_);
  return data;
}

FileAgentStore::Held FileAgentStore::readUnderLock() {
  // The lock must come before the read, or another writer could change the files between the two.
  auto lock = lockSharedLists(directory_);
  AgentData read = load();
  // The untouched copy stays as the base that the save compares and merges against.
  AgentData changed = read;
  return Held{std::move(lock), std::move(read), std::move(changed)};
}

void FileAgentStore::writeChanges(const Held& held) {
  writeList(workflows_, held.lock, held.read.workflows, held.changed.workflows);
  writeList(snippets_, held.lock, held.read.snippets, held.changed.snippets);
}

void FileAgentStore::modifyLists(const Body& body) {
  if (!held_) held_ = readUnderLock();
  if (batchOpen_) {
    body(held_->changed.workflows, held_->changed.snippets);
    return;
  }
  // held_ is emptied before the body runs, so if the body throws, nothing is written and the next
  // call reads afresh.
  Held held = std::move(*std::exchange(held_, std::nullopt));
  body(held.changed.workflows, held.changed.snippets);
  writeChanges(held);
}

void FileAgentStore::endBatch() {
  // The flag and held_ are reset before the write, so a failed write does not leave the batch
  // open.
  batchOpen_ = false;
  if (!held_) return;
  Held held = std::move(*std::exchange(held_, std::nullopt));
  writeChanges(held);
}

std::filesystem::path FileAgentStore::workflowDirectory(const std::string& workflowID) {
  // The id becomes part of a path, where a name such as ".." would lead out of the Workflows
  // folder.
  if (!Paths::isSafeFolderName(workflowID)) throw AgentStoreError(Paths::unusableWorkflowIDMessage(workflowID));
  std::filesystem::path relative = std::filesystem::path("Workflows") / workflowID;
  auto folder = Paths::createPrivateSubfolder(directory_, relative);
  for (const auto& setAside : folder.setAside) sayOnce(setAside.message());
  if (folder.problem) throw AgentStoreError(folder.problem->message);
  return directory_ / relative;
}

}  // namespace vesk
