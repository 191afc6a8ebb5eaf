#pragma once
// Fills the name index from disk and keeps it current: lists folders (no symbolic links
// followed, names starting with "." and the inside of "*.app" bundles skipped), watches
// folders with inotify up to a budget, and re-lists the unwatched ones whose modification time
// changed when asked. Runs on the thread that owns the index; a crawl reads the folders waiting
// to be listed ahead on threads of its own and merges them in the order they were found.
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/file_index/folder_read_ahead.hpp"
#include "platform/file_index/name_index.hpp"
#include "platform/file_index/recent_files.hpp"

namespace vesk::fileindex {

class Crawler {
 public:
  struct Options {
    std::size_t watchBudget = 8192;  // folders watched with inotify; the rest are re-listed on rescans
    std::string recentListPath = RecentFiles::defaultListPath();
  };

  Crawler(NameIndex& index, Options options);
  ~Crawler();
  Crawler(const Crawler&) = delete;
  Crawler& operator=(const Crawler&) = delete;

  // The folder's entry, indexing it as a root of its own when no root reaches it. Nothing when
  // it is not an existing folder or the path is not absolute.
  std::optional<EntryId> ensureFolder(const std::string& absolutePath);

  // Folders are waiting to be listed.
  bool busy() const { return !queue_.empty(); }
  // Lists waiting folders until `deadline` or until none is left.
  void step(std::chrono::steady_clock::time_point deadline);
  void listAll() { step(std::chrono::steady_clock::time_point::max()); }

  // The descriptor that becomes readable when a watched folder changed (-1 without inotify).
  int notificationDescriptor() const { return inotify_; }
  // Applies the changes inotify reported so far, without waiting.
  void applyNotifications();
  // Re-lists the unwatched folders whose modification time changed.
  void rescanUnwatched() { rescan(false); }

  // Reads the recently-used list again if it changed and takes its times over.
  void refreshRecentFiles();
  // Looks at the entry on disk again: false (and the entry is gone) when it no longer exists;
  // otherwise its last use is brought up to date.
  bool recheck(EntryId id);

  std::size_t watchCount() const { return watches_.size(); }

 private:
  struct FolderState {
    int watch = -1;
    std::int64_t modified = 0;
    FolderReadAhead::Ticket awaitedRead = 0;  // the read on its way that is to be merged, if any
  };
  struct Waiting {
    EntryId folder = kNoEntry;
    FolderReadAhead::Ticket ticket = 0;  // 0 until its read is requested
    std::string path;                    // as it was when requested
    bool followLink = false;
  };
  using ChildrenByName = std::unordered_map<std::string_view, EntryId>;

  void readAhead();
  void watch(EntryId folder, const std::string& path);
  ChildrenByName childrenByName(EntryId folder) const;
  void list(EntryId folder);
  void merge(EntryId folder, const std::string& path, const FolderListing& listing, const ChildrenByName& existing);
  void removeEntry(EntryId id);
  void rescan(bool everyFolder);
  std::int64_t lastUseOf(const std::string& path, std::int64_t accessed, std::int64_t modified) const;

  NameIndex& index_;
  Options options_;
  RecentFiles recent_;
  int inotify_ = -1;
  std::deque<Waiting> queue_;
  std::size_t requested_ = 0;  // the leading waiting folders whose read was requested
  FolderReadAhead reads_;
  FolderListing listing_;  // the one being merged; its buffers go back to the readers
  std::unordered_map<EntryId, FolderState> folders_;
  std::unordered_map<int, EntryId> watches_;
  std::unordered_map<std::string, EntryId> rootsByPath_;
};

}  // namespace vesk::fileindex
