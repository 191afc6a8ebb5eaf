#pragma once
// One of the two files that vesk-mcp changes too ("workflows.json", "snippets.json"). Every
// write happens under the data-folder lock that vesk-mcp takes, after re-reading the file
// and merging what this process changed with what the file gained since this process last
// saved it, so neither program's change is lost; a file nobody changed is left alone. Main
// thread only; it never waits for the lock unless asked to (at quit).
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/data_folder_lock.hpp"
#include "foundation/json_file_store.hpp"

namespace vesk {

template <class T>
class SharedListFile {
 public:
  using List = std::vector<T>;
  using Merge = std::function<List(const List& base, const List& ours, const List& theirs)>;

  struct Read {
    std::optional<List> value;             // nothing: missing, unreadable or undecodable
    bool damaged = false;                  // it existed but could not be used, and was moved aside
    std::optional<SetAsideFile> setAside;  // what became of it then
  };

  // What save() did.
  struct Saved {
    std::optional<List> merged;            // what it wrote; nothing when it wrote nothing
    bool busy = false;                     // another process held the lock: try again shortly
    std::optional<SetAsideFile> setAside;  // the file it found damaged and moved aside first
  };

  SharedListFile(std::filesystem::path folder, std::string fileName, Merge merge)
      : folder_(std::move(folder)), fileName_(std::move(fileName)), merge_(std::move(merge)) {}

  List merge(const List& base, const List& ours, const List& theirs) const { return merge_(base, ours, theirs); }

  // The file as it is now, read afresh.
  Read read() {
    JSONFileStore<List> store(fileName_, folder_);
    Read result;
    result.value = store.read();
    result.damaged = !result.value && store.lastError().has_value();
    result.setAside = store.lastSetAside();
    known_ = store.stamp();
    return result;
  }

  // Brings the file up to `ours`, changed here since `lastSaved`. A file nobody changed
  // since this object last read or wrote it is not read again: with no change here either,
  // nothing is written at all. A file changed by another writer is re-read and merged
  // against `lastSaved`. A missing file is always written. Busy when another process holds
  // the lock; with `wait` it waits for the lock a little, then writes without it.
  Saved save(const List& lastSaved, const List& ours, bool wait = false) {
    bool changedHere = !(ours == lastSaved);
    if (!changedHere && isAsKnown()) return {};
    auto lock = DataFolderLock::tryAcquire(folder_);
    for (auto waited = std::chrono::milliseconds(0); !lock && wait && waited < kQuitWait; waited += kQuitPoll) {
      std::this_thread::sleep_for(kQuitPoll);
      lock = DataFolderLock::tryAcquire(folder_);
    }
    if (!lock && !wait) return {std::nullopt, true};
    // One store reads and writes, so a damaged file that could not be moved aside is kept.
    JSONFileStore<List> store(fileName_, folder_);
    std::optional<List> merged;
    if (isAsKnown()) {
      if (!changedHere) return {};
      merged = ours;
    } else {
      auto theirs = store.load();
      merged = theirs ? merge_(lastSaved, ours, *theirs) : ours;
    }
    store.save(*merged);
    known_ = store.stamp();
    return {std::move(merged), false, store.lastSetAside()};
  }

 private:
  static constexpr std::chrono::milliseconds kQuitWait{2000};
  static constexpr std::chrono::milliseconds kQuitPoll{10};

  // Whether the file is the one this object last read or wrote; a missing file never is.
  bool isAsKnown() const {
    auto now = FileStamp::current(folder_ / fileName_);
    return now && known_ && *now == *known_;
  }

  std::filesystem::path folder_;
  std::string fileName_;
  Merge merge_;
  std::optional<FileStamp> known_;  // the file as this object last read or wrote it
};

}  // namespace vesk
