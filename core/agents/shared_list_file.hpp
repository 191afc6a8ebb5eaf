#pragma once
// One of the two lists that the application and vesk-mcp both keep in the data folder: the
// workflows ("workflows.json") and the snippet collections ("snippets.json"). This type alone
// names the files, says what stands in for a missing one, takes the lock that every writer of
// them holds and merges. Every write happens under that lock, after re-reading a file that
// changed since this object last read or wrote it and merging it with what this side changed
// since its last save, so neither program's change is lost; a file nobody changed is left
// alone. One thread at a time per object.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/snippet.hpp"
#include "foundation/data_folder_lock.hpp"
#include "foundation/json_file_store.hpp"
#include "foundation/set_aside.hpp"
#include "workflows/workflow.hpp"

namespace vesk {

// What becomes of a file that exists but cannot be used (damaged, too large, not a file).
enum class DamagedFile {
  setAside,  // moved aside as "<name>.corrupt"; the list is written anew (the application)
  kept,      // left where it is, and nothing is changed until the user mends it (vesk-mcp)
};

template <class T>
class SharedListFile {
 public:
  using List = std::vector<T>;

  struct Read {
    std::optional<List> value;             // nothing: missing, or it could not be used
    bool damaged = false;                  // it existed but could not be used
    std::optional<SetAsideFile> setAside;  // what became of it, when it was set aside
    std::optional<std::string> problem;    // why it could not be used, when it was kept
  };

  // What a save did.
  struct Saved {
    std::optional<List> merged;            // what it wrote; nothing when it wrote nothing
    bool busy = false;                     // another process held the lock: try again shortly
    std::optional<SetAsideFile> setAside;  // the file it found damaged and moved aside first
    std::optional<std::string> problem;    // a damaged file kept, or a write that failed
  };

  // The file's name in the data folder.
  static const char* fileName();
  // The list while its file is missing: the example workflows, the starter collection.
  static List defaults();
  // `ours` and `theirs` made of `base`, merged record by record (agents/list_merge.hpp).
  static List merge(const List& base, const List& ours, const List& theirs);

  SharedListFile(std::filesystem::path folder, DamagedFile damaged);

  // The file as it is now, read afresh.
  Read read();

  // Brings the file up to `ours`, changed here since `lastSaved`. A file nobody changed
  // since this object last read or wrote it is not read again: with no change here either,
  // nothing is written at all. A file changed by another writer is re-read and merged
  // against `lastSaved`. A missing file is always written. Busy when another process holds
  // the lock; with `wait` it waits for the lock a little, then writes without it.
  Saved save(const List& lastSaved, const List& ours, bool wait = false);
  // The same under the lock of lockSharedLists(), which the caller holds.
  Saved saveHolding(const DataFolderLock& lock, const List& lastSaved, const List& ours);

 private:
  // Whether the file is the one this object last read or wrote; a missing file never is.
  bool isAsKnown() const;
  Saved write(const List& lastSaved, const List& ours, bool changedHere);
  // Reads without moving anything aside; the problem says why a file could not be used.
  Read readKeeping();

  std::filesystem::path folder_;
  DamagedFile damaged_;
  std::optional<FileStamp> known_;  // the file as this object last read or wrote it
};

// The lock every writer of the two lists holds from its re-read to its write, waited for.
DataFolderLock lockSharedLists(const std::filesystem::path& folder);

// Deletes the temporary files that writers killed mid-write left beside the two lists.
// Skipped while another process holds the lock: it may be writing now.
void removeSharedListTemporaries(const std::filesystem::path& folder);

extern template class SharedListFile<Workflow>;
extern template class SharedListFile<SnippetCollection>;

}  // namespace vesk
