/*
 * Keeps one shared list in step with its file. Reading records a stamp of the file, and saving
 * compares that stamp with the file on disk to choose between doing nothing, writing our list as
 * it is, and re-reading and merging first. ListTraits supplies the file name, defaults and merge
 * function for each record type, while the DamagedFile mode decides how an unusable file is
 * treated. The stamp is dropped whenever a read or write fails, which forces a fresh read before
 * the next write.
 */
#include "agents/shared_list_file.hpp"

#include <chrono>
#include <thread>
#include <utility>

#include "agents/list_merge.hpp"
#include "foundation/leftover_temporaries.hpp"
#include "workflows/workflow_templates.hpp"

namespace vesk {
namespace {

// At quit the application waits this long for the lock, then writes without it.
constexpr std::chrono::milliseconds kQuitWait{2000};
// With a 2000 ms wait this allows up to 200 further attempts.
constexpr std::chrono::milliseconds kQuitPoll{10};

// Declared without a body, so a record type that has no specialisation below fails to compile.
template <class T>
struct ListTraits;

template <>
struct ListTraits<Workflow> {
  static constexpr const char* kFileName = "workflows.json";
  static std::vector<Workflow> defaults() { return WorkflowTemplate::all(); }
  static constexpr auto merge = mergeWorkflows;
};

template <>
struct ListTraits<SnippetCollection> {
  static constexpr const char* kFileName = "snippets.json";
  static std::vector<SnippetCollection> defaults() { return {SnippetCollection::starter()}; }
  static constexpr auto merge = mergeCollections;
};

// The sentence for a file that exists but cannot be used and is left as it is.
std::string keptFileProblem(const std::filesystem::path& file, std::string reason) {
  while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ')) reason.pop_back();
  return file.filename().string() + " could not be read (" + reason +
         "), so nothing was changed. Fix or remove the file in the data folder " + file.parent_path().string() + ".";
}

}  // namespace

template <class T>
const char* SharedListFile<T>::fileName() {
  return ListTraits<T>::kFileName;
}

template <class T>
auto SharedListFile<T>::defaults() -> List {
  return ListTraits<T>::defaults();
}

template <class T>
auto SharedListFile<T>::merge(const List& base, const List& ours, const List& theirs) -> List {
  return ListTraits<T>::merge(base, ours, theirs);
}

template <class T>
SharedListFile<T>::SharedListFile(std::filesystem::path folder, DamagedFile damaged)
    : folder_(std::move(folder)), damaged_(damaged) {}

template <class T>
auto SharedListFile<T>::readKeeping() -> Read {
  auto file = folder_ / fileName();
  auto read = store_detail::readWholeFile(file, kMaxDataFileBytes);
  // Forgotten first, so a missing or unusable file leaves no stamp behind.
  known_.reset();
  Read result;
  if (read.outcome == store_detail::ReadOutcome::missing) return result;
  std::string reason = read.reason;
  if (read.outcome == store_detail::ReadOutcome::read) {
    try {
      result.value = decodeDocument(read.bytes, DocumentOf<List>{});
      // The stamp belongs to the same read as the decoded bytes, so a later change by another
      // writer shows up as a difference.
      known_ = read.stamp;
      return result;
    } catch (const std::exception& e) {
      reason = e.what();
    }
  }
  result.damaged = true;
  result.problem = keptFileProblem(file, std::move(reason));
  return result;
}

template <class T>
auto SharedListFile<T>::read() -> Read {
  if (damaged_ == DamagedFile::kept) return readKeeping();
  JSONFileStore<List> store(fileName(), folder_);
  Read result;
  result.value = store.read();
  // No value and no error means the file is missing, which is not damage.
  result.damaged = !result.value && store.lastError().has_value();
  result.setAside = store.lastSetAside();
  // Only a file that was used is known: one that could not be used is never written over
  // without being read again.
  known_ = result.value ? store.stamp() : std::nullopt;
  return result;
}

template <class T>
bool SharedListFile<T>::isAsKnown() const {
  auto now = FileStamp::current(folder_ / fileName());
  return now && known_ && *now == *known_;
}

template <class T>
auto SharedListFile<T>::save(const List& lastSaved, const List& ours, bool wait) -> Saved {
  bool changedHere = !(ours == lastSaved);
  // The cheap way out, taken without the lock. A missing file is never as known, so it goes on to
  // be written even when nothing changed here.
  if (!changedHere && isAsKnown()) return {};
  auto lock = DataFolderLock::tryAcquire(folder_);
  for (auto waited = std::chrono::milliseconds(0); !lock && wait && waited < kQuitWait; waited += kQuitPoll) {
    std::this_thread::sleep_for(kQuitPoll);
    lock = DataFolderLock::tryAcquire(folder_);
  }
  // A caller that waited gets past this without a lock and writes anyway. Otherwise `lock` lives
  // until write() has returned, covering both the re-read and the write.
  if (!lock && !wait) return {std::nullopt, true};
  return write(lastSaved, ours, changedHere);
}

// The lock parameter is unused: it makes the caller show that it has one.
template <class T>
auto SharedListFile<T>::saveHolding(const DataFolderLock&, const List& lastSaved, const List& ours) -> Saved {
  bool changedHere = !(ours == lastSaved);
  if (!changedHere && isAsKnown()) return {};
  return write(lastSaved, ours, changedHere);
}

template <class T>
auto SharedListFile<T>::write(const List& lastSaved, const List& ours, bool changedHere) -> Saved {
  // One store reads and writes, so a damaged file that could not be moved aside is kept.
  JSONFileStore<List> store(fileName(), folder_);
  std::optional<List> merged;
  // Asked again because another process may have written the file between the caller's check and
  // the moment the lock was obtained.
  if (isAsKnown()) {
    if (!changedHere) return {};
    merged = ours;
  } else if (damaged_ == DamagedFile::kept) {
    Read theirs = readKeeping();
    // Returns before the store touches anything, so the kept file stays as it is.
    if (theirs.problem) return {std::nullopt, false, std::nullopt, std::move(theirs.problem)};
    // `lastSaved` is the common base: if we added C to it and they added D, the merge keeps both.
    // With the file missing there is nothing to merge, and our list is written whole.
    merged = theirs.value ? merge(lastSaved, ours, *theirs.value) : ours;
  } else {
    auto theirs = store.load();
    merged = theirs ? merge(lastSaved, ours, *theirs) : ours;
  }
  store.save(*merged);
  auto error = store.lastError();
  known_ = error ? std::nullopt : store.stamp();  // a file not written is read again first
  Saved saved{std::move(merged), false, store.lastSetAside()};
  if (error) saved.problem = "could not save " + std::string(fileName()) + ": " + error->message;
  return saved;
}

// The member templates are defined only in this source, and the header declares these two
// instantiations extern. Another list type needs its ListTraits, a line here and one there.
template class SharedListFile<Workflow>;
template class SharedListFile<SnippetCollection>;

DataFolderLock lockSharedLists(const std::filesystem::path& folder) { return DataFolderLock::acquire(folder); }

void removeSharedListTemporaries(const std::filesystem::path& folder) {
  auto lock = DataFolderLock::tryAcquire(folder);
  // Getting a lock object is not enough; it must also report that the lock is held before anything
  // is deleted.
  if (!lock || !lock->held()) return;
  removeLeftoverTemporaries(folder / SharedListFile<Workflow>::fileName());
  removeLeftoverTemporaries(folder / SharedListFile<SnippetCollection>::fileName());
}

}  // namespace vesk
