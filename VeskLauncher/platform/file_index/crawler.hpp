#pragma once
// Fills the name index from disk and keeps it current: lists folders (no symbolic links
// followed, names starting with "." and the inside of "*.app" bundles skipped), watches
// folders with inotify up to a budget, and re-lists the unwatched ones whose modification time
// changed when asked. Runs on the thread that owns the index, except interrupt(); every folder
// is read on threads of its own, ahead of a crawl. Folders of this machine's disks are merged in
// the order found; folders in network and FUSE shares are read by readers of their own, never
// waited for, and merged as their entries come, what a folder no longer holds going only once
// its listing is complete. Shares below a root are not entered, and a folder that never
// answers is left with its file system (when that is such a share) for good.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/file_index/folder_read_ahead.hpp"
#include "platform/file_index/name_index.hpp"
#include "platform/file_index/recent_files.hpp"
#include "platform/mount_table.hpp"

namespace vesk::fileindex {

// Why a place below a root is not in the index.
enum class LeftAside {
  share,       // a network or FUSE file system's mount point, which only a root of its own crawls
  unanswered,  // a read there got no further for the patience: the place is not read again
};

class Crawler {
 public:
  struct Options {
    std::size_t watchBudget = 8192;  // folders watched with inotify; the rest are re-listed on rescans
    std::string recentListPath = RecentFiles::defaultListPath();
    // Where each file system is mounted and of which type, read as a crawl starts and on each
    // rescan. None: every file system is crawled.
    std::shared_ptr<const MountTable> mounts;
    // Told on the crawler's thread, once for each place, what is left aside and why.
    std::function<void(const std::string& place, LeftAside why)> leftAside;
    FolderReadAhead::Reader reader = FolderReadAhead::readWithProgress;
    std::chrono::milliseconds patience = FolderReadAhead::kPatience;
  };

  Crawler(NameIndex& index, Options options);
  ~Crawler();
  Crawler(const Crawler&) = delete;
  Crawler& operator=(const Crawler&) = delete;

  // The folder's entry, indexing it as a root of its own when no root reaches it. Nothing when
  // it is not an existing folder or the path is not absolute.
  std::optional<EntryId> ensureFolder(const std::string& absolutePath);

  // Folders of this machine's disks are waiting to be listed.
  bool busy() const { return !queue_.empty(); }
  // Folders in shares are waiting to be read or being read.
  bool readingShares() const { return !shareQueue_.empty() || !shareReading_.empty(); }
  // Merges what the shares' readers have read so far, without waiting for more (to be called
  // about every FolderReadAhead::kProgressLook while shares are read), then lists waiting folders
  // of this machine's disks until `deadline` or until none is left.
  void step(std::chrono::steady_clock::time_point deadline);
  // Lists and reads every waiting folder, waiting for the shares' reads too.
  void listAll();
  // Counts up each time entries are added to the index or removed from it.
  std::uint64_t changeCount() const { return changes_; }

  // The descriptor that becomes readable when a watched folder changed (-1 without inotify).
  int notificationDescriptor() const { return inotify_; }
  // Applies the changes inotify reported so far, without waiting.
  void applyNotifications();
  // Re-lists the unwatched folders of this machine's disks whose modification time changed.
  void rescanUnwatched() { rescan(false); }
  // Reads again every folder in the shares crawled, which are never watched nor looked at on
  // this thread; what each holds stays found until its new listing is complete.
  void rereadShares();

  // Reads the recently-used list again if it changed and takes its times over.
  void refreshRecentFiles();
  // Looks at the entry on disk again: false (and the entry is gone) when it no longer exists;
  // otherwise its last use is brought up to date. An entry in a share is kept as it is.
  bool recheck(EntryId id);

  std::size_t watchCount() const { return watches_.size(); }

  // From any thread: a read waited for ends at once and no more are waited for, so that the
  // thread that owns this may end.
  void interrupt();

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
  // A share's folder whose read is on its way.
  struct ShareRead {
    Waiting waiting;                   // its ticket 0 once it ended or was given up
    std::unordered_set<EntryId> seen;  // the folder's entries its parts held so far
  };
  using Outcome = FolderReadAhead::Outcome;
  using ChildrenByName = std::unordered_map<std::string_view, EntryId>;

  void readAhead();
  FolderRead readOf(EntryId folder, const std::string& path);
  KnownEntry knownOf(EntryId folder) const;
  // Puts the folder in the queue of its kind: a share's, or this machine's disks'.
  void queueFolder(EntryId folder, bool inShare);
  void requestShareReads();
  void takeShareReads();
  void mergeSharePart(ShareRead& reading, bool last);
  // After a read that was not made: the place is left, or all reading stops.
  void notRead(Outcome outcome, const std::string& path);
  void leave(const std::string& path);
  bool isLeft(const std::string& path) const;
  bool inShare(const std::string& path) const;  // at or below a network or FUSE mount point
  void readMounts();
  void watch(EntryId folder, const std::string& path);
  ChildrenByName childrenByName(EntryId folder) const;
  void list(EntryId folder);
  // A whole listing: its entries, then what it lacks goes.
  void merge(EntryId folder, const std::string& path, const FolderListing& listing);
  // Adds the entries of `listing` the folder lacks, gathering in `seen` those it held already
  // (and those added, with `seeAdded`).
  void mergeEntries(EntryId folder, const std::string& path, const FolderListing& listing,
                    std::unordered_set<EntryId>& seen, bool seeAdded);
  // After the folder's last entries (`listing` its last part): its times, and, when the listing is
  // complete, those of `mayGo` not `seen` go.
  void settle(EntryId folder, const std::string& path, const FolderListing& listing, std::vector<EntryId> mayGo,
              const std::unordered_set<EntryId>& seen);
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
  std::deque<EntryId> shareQueue_;       // share folders whose read is not requested yet
  std::vector<ShareRead> shareReading_;  // requested, in the order asked
  FolderReadAhead shareReads_;           // readers of their own, which a slow share holds
  std::uint64_t changes_ = 0;
  FolderListing listing_;  // the one being merged; its buffers go back to the readers
  std::unordered_map<EntryId, FolderState> folders_;
  std::unordered_map<int, EntryId> watches_;
  std::unordered_map<std::string, EntryId> rootsByPath_;
  std::vector<std::string> shares_;              // network and FUSE mount points, as last read
  std::unordered_set<std::string> sharesNamed_;  // those told of once
  std::vector<std::string> left_;                // places a read got no further in
  bool stopped_ = false;                         // no reader is left: nothing is read any more
  std::atomic<bool> interrupted_ = false;
};

}  // namespace vesk::fileindex
