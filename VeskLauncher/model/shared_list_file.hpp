#pragma once
// One of the two files that vesk-mcp changes too ("workflows.json", "snippets.json"). Every
// write happens under the data-folder lock that vesk-mcp takes, after re-reading the file
// and merging what this process changed with what the file gained since this process last
// saved it, so neither program's change is lost. Main thread only; it never waits for the
// lock unless asked to (at quit).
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
    std::optional<List> value;  // nothing: missing, unreadable or undecodable
    bool damaged = false;       // it existed but could not be used, and was moved aside
  };

  SharedListFile(std::filesystem::path folder, std::string fileName, Merge merge)
      : folder_(std::move(folder)), fileName_(std::move(fileName)), merge_(std::move(merge)) {}

  List merge(const List& base, const List& ours, const List& theirs) const { return merge_(base, ours, theirs); }

  // The file as it is now, read afresh.
  Read read() const {
    JSONFileStore<List> store(fileName_, folder_);
    Read result;
    result.value = store.load();
    result.damaged = !result.value && store.lastError().has_value();
    return result;
  }

  // Merges `ours` with the file against `lastSaved` and writes the result, which it returns.
  // Nothing when another process holds the lock: the caller tries again shortly. With
  // `wait`, it waits for the lock a little, then writes without it.
  std::optional<List> save(const List& lastSaved, const List& ours, bool wait = false) {
    auto lock = DataFolderLock::tryAcquire(folder_);
    for (auto waited = std::chrono::milliseconds(0); !lock && wait && waited < kQuitWait; waited += kQuitPoll) {
      std::this_thread::sleep_for(kQuitPoll);
      lock = DataFolderLock::tryAcquire(folder_);
    }
    if (!lock && !wait) return std::nullopt;
    // One store reads and writes, so a damaged file that could not be moved aside is kept.
    JSONFileStore<List> store(fileName_, folder_);
    auto theirs = store.load();
    List merged = theirs ? merge_(lastSaved, ours, *theirs) : ours;
    store.save(merged);
    return merged;
  }

 private:
  static constexpr std::chrono::milliseconds kQuitWait{2000};
  static constexpr std::chrono::milliseconds kQuitPoll{10};

  std::filesystem::path folder_;
  std::string fileName_;
  Merge merge_;
};

}  // namespace vesk
