#pragma once
// Reads folders on threads of its own ahead of the crawler, which merges them into the index
// in its own order: requests start in the order made, each result is taken by its ticket, whole
// and waited for (take) or, without waiting, in parts as the read gets on (look). A read that
// gets no further for a few seconds (a folder on a share that never answers) is given up: its
// thread is left to the kernel, which may hold it for good, a fresh one takes its place, and
// nothing waits for it again beyond a moment at this object's end. Requests, takes, looks and
// drops come from the crawler's thread only; interrupt() from any thread.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/file_index/folder_reader.hpp"

namespace vesk::fileindex {

class FolderReadAhead {
 public:
  using Ticket = std::uint64_t;
  // Reads one folder into `listing`, telling `progress` as it gets on. Any thread; it must own
  // what it uses, as a read given up may end after this object.
  using Reader = std::function<void(const FolderRead& read, FolderListing& listing, ReadProgress& progress)>;
  enum class Outcome {
    read,        // the listing is there (its last part, after look() gave parts)
    part,        // look() only: the entries read since the last look; the read goes on
    pending,     // look() only: nothing new yet
    unanswered,  // the read got no further for the patience, or was dropped: given up
    stopped,     // interrupted, or no reader is left (too many were given up): no read is made any more
  };

  // How long a read may get no further before it is given up.
  static constexpr std::chrono::milliseconds kPatience{5000};
  // How often a wait looks whether the reads it waits for still get on; a caller of look()
  // looks as often while reads are on their way.
  static constexpr std::chrono::milliseconds kProgressLook{100};
  // Readers given up and not back, beyond which no fresh one is started; a share that never
  // answers holds as many as were reading it when it stopped, and is not read again. A read
  // asked for first that no reader starts within the patience gets a reader of its own, counted
  // in the same bound.
  static constexpr std::size_t kMostStuckReaders = 16;

  static void readWithProgress(const FolderRead& read, FolderListing& listing, ReadProgress& progress) {
    readFolder(read, listing, &progress);
  }

  explicit FolderReadAhead(Reader reader = readWithProgress, std::chrono::milliseconds patience = kPatience);
  // Waits a quarter of a second at most for the readers to end; a read still in progress then
  // ends on its own, its listing dropped.
  ~FolderReadAhead();
  FolderReadAhead(const FolderReadAhead&) = delete;
  FolderReadAhead& operator=(const FolderReadAhead&) = delete;

  // `urgent` puts the read before all that wait to start.
  Ticket request(FolderRead read, bool urgent = false);
  // Swaps the listing of a request not taken yet into `listing`, whose buffers the threads then
  // reuse; waits while the read gets on. Never `part` nor `pending`.
  Outcome take(Ticket ticket, FolderListing& listing);
  // The same without waiting: the entries read so far come in parts, each swapped into
  // `listing`, until the last with `read`; the read is asked for the next part as it goes on.
  // The patience counts between looks: a read looked at this way is to be looked at about every
  // kProgressLook until it ends. One with a part not taken yet gives the part first.
  Outcome look(Ticket ticket, FolderListing& listing);
  // Waits until a read ends or hands over a part, or `cap` passes.
  void awaitNews(std::chrono::milliseconds cap);
  // Gives up a request not taken yet: one being read counts as stuck, its thread left behind.
  void drop(Ticket ticket);
  // Every take from now on, and one waiting now, ends at once with `stopped`.
  void interrupt();

 private:
  struct Shared;
  // Under the lock: what there is of the request now; nothing while it waits or is read.
  std::optional<Outcome> lookLocked(Ticket ticket, FolderListing& listing, bool inParts);
  static void run(const std::shared_ptr<Shared>& shared);
  static void startReader(const std::shared_ptr<Shared>& shared);

  std::shared_ptr<Shared> shared_;
  bool started_ = false;
};

}  // namespace vesk::fileindex
