#include "platform/file_index/folder_read_ahead.hpp"

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace vesk::fileindex {

namespace {

using Clock = std::chrono::steady_clock;

// How long the end waits for the readers to leave.
constexpr std::chrono::milliseconds kEndWait{250};

// Reading folders is mostly waiting on the kernel's directory and inode caches; past a few
// threads they contend for the same locks. The crawler's own thread, which merges what they
// read, keeps a core of those this process may run on (fewer than the machine's when pinned).
unsigned readerCount() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  const int cores = ::sched_getaffinity(0, sizeof allowed, &allowed) == 0
                        ? CPU_COUNT(&allowed)
                        : static_cast<int>(std::thread::hardware_concurrency());
  return static_cast<unsigned>(std::clamp(cores - 1, 1, 6));
}

}  // namespace

// Everything the readers use: each holds it, so that one the kernel keeps past this object's
// end still finds it.
struct FolderReadAhead::Shared {
  struct Request {
    Ticket ticket = 0;
    FolderRead read;
  };
  struct Running {
    std::shared_ptr<ReadProgress> progress;
    std::uint64_t seen = 0;
    Clock::time_point lastSeenMoving;
  };

  Reader reader;
  std::chrono::milliseconds patience;
  std::mutex mutex;
  std::condition_variable requested;
  std::condition_variable read;
  std::deque<Request> waiting;
  std::unordered_map<Ticket, Running> running;
  std::unordered_map<Ticket, FolderListing> done;
  std::unordered_map<Ticket, FolderListing> parts;  // handed over by reads still going on, one each
  std::vector<FolderListing> spare;                 // taken listings whose buffers are read into again
  Ticket next = 1;
  bool quit = false;
  bool interrupted = false;
  std::size_t readers = 0;  // threads that take requests
  std::size_t stuck = 0;    // threads given up in a read that has not ended
  std::size_t mostThreads = readerCount() + kMostStuckReaders;

  // One more reader, unless as many threads as allowed are there already.
  void addReader(const std::shared_ptr<Shared>& self) {
    if (!quit && readers + stuck < mostThreads) startReader(self);
  }
  // The read of `ticket` is given up; its thread, if it ever comes back, ends.
  void giveUp(std::unordered_map<Ticket, Running>::iterator reading, const std::shared_ptr<Shared>& self) {
    parts.erase(reading->first);
    running.erase(reading);
    --readers;
    ++stuck;
    addReader(self);
  }
};

FolderReadAhead::FolderReadAhead(Reader reader, std::chrono::milliseconds patience)
    : shared_(std::make_shared<Shared>()) {
  shared_->reader = std::move(reader);
  shared_->patience = patience;
}

FolderReadAhead::~FolderReadAhead() {
  std::unique_lock lock(shared_->mutex);
  shared_->quit = true;
  shared_->requested.notify_all();
  // Readers between reads end at once and one in a healthy read a moment later; one the kernel
  // holds is not waited for beyond that moment.
  shared_->read.wait_for(lock, kEndWait, [&] { return shared_->readers == 0; });
}

void FolderReadAhead::startReader(const std::shared_ptr<Shared>& shared) {
  ++shared->readers;
  std::thread([shared] { run(shared); }).detach();
}

FolderReadAhead::Ticket FolderReadAhead::request(FolderRead read, bool urgent) {
  Ticket ticket;
  {
    std::lock_guard lock(shared_->mutex);
    if (!started_) {
      started_ = true;
      for (unsigned i = 0; i < readerCount(); ++i) startReader(shared_);
    }
    ticket = shared_->next++;
    if (urgent) {
      shared_->waiting.push_front(Shared::Request{ticket, std::move(read)});
    } else {
      shared_->waiting.push_back(Shared::Request{ticket, std::move(read)});
    }
  }
  shared_->requested.notify_one();
  return ticket;
}

std::optional<FolderReadAhead::Outcome> FolderReadAhead::lookLocked(Ticket ticket, FolderListing& listing,
                                                                    bool inParts) {
  Shared& shared = *shared_;
  if (shared.interrupted) return Outcome::stopped;
  if (const auto part = shared.parts.find(ticket); part != shared.parts.end()) {
    std::swap(listing, part->second);
    shared.parts.erase(part);
    return Outcome::part;
  }
  if (const auto found = shared.done.find(ticket); found != shared.done.end()) {
    std::swap(listing, found->second);
    // The buffers of a huge folder are let go rather than kept for the rest of the process.
    constexpr std::size_t kSpareEntries = 4096;
    if (found->second.entries.capacity() <= kSpareEntries) shared.spare.push_back(std::move(found->second));
    shared.done.erase(found);
    return Outcome::read;
  }
  if (const auto reading = shared.running.find(ticket); reading != shared.running.end()) {
    Shared::Running& running = reading->second;
    const std::uint64_t now = running.progress->steps.load(std::memory_order_relaxed);
    if (now != running.seen) {
      running.seen = now;
      running.lastSeenMoving = Clock::now();
    } else if (Clock::now() - running.lastSeenMoving >= shared.patience) {
      shared.giveUp(reading, shared_);
      return Outcome::unanswered;
    }
    if (inParts) running.progress->partWanted.store(true, std::memory_order_relaxed);
    return std::nullopt;
  }
  const bool waiting = std::any_of(shared.waiting.begin(), shared.waiting.end(),
                                   [&](const Shared::Request& request) { return request.ticket == ticket; });
  if (!waiting) return Outcome::unanswered;  // dropped
  if (shared.readers == 0) return Outcome::stopped;
  return std::nullopt;
}

FolderReadAhead::Outcome FolderReadAhead::take(Ticket ticket, FolderListing& listing) {
  Shared& shared = *shared_;
  std::unique_lock lock(shared.mutex);
  // A read asked for first waits behind none, but every reader may be held by reads not taken
  // yet, stuck in a share: past the patience, one more reader starts.
  Clock::time_point unstartedSince = Clock::now();
  for (;;) {
    if (const auto outcome = lookLocked(ticket, listing, false)) return *outcome;
    if (!shared.running.contains(ticket) && Clock::now() - unstartedSince >= shared.patience) {
      shared.addReader(shared_);
      unstartedSince = Clock::now();
    }
    shared.read.wait_for(lock, kProgressLook);
  }
}

FolderReadAhead::Outcome FolderReadAhead::look(Ticket ticket, FolderListing& listing) {
  std::lock_guard lock(shared_->mutex);
  return lookLocked(ticket, listing, true).value_or(Outcome::pending);
}

void FolderReadAhead::awaitNews(std::chrono::milliseconds cap) {
  std::unique_lock lock(shared_->mutex);
  shared_->read.wait_for(lock, cap);
}

void FolderReadAhead::drop(Ticket ticket) {
  std::lock_guard lock(shared_->mutex);
  std::erase_if(shared_->waiting, [&](const Shared::Request& request) { return request.ticket == ticket; });
  shared_->done.erase(ticket);
  shared_->parts.erase(ticket);
  if (const auto reading = shared_->running.find(ticket); reading != shared_->running.end())
    shared_->giveUp(reading, shared_);
}

void FolderReadAhead::interrupt() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->interrupted = true;
  }
  shared_->read.notify_all();
}

void FolderReadAhead::run(const std::shared_ptr<Shared>& shared) {
  for (;;) {
    Shared::Request request;
    FolderListing listing;
    auto progress = std::make_shared<ReadProgress>();
    {
      std::unique_lock lock(shared->mutex);
      shared->requested.wait(lock, [&] { return shared->quit || !shared->waiting.empty(); });
      if (shared->quit) {
        --shared->readers;
        shared->read.notify_all();
        return;
      }
      request = std::move(shared->waiting.front());
      shared->waiting.pop_front();
      if (!shared->spare.empty()) {
        listing = std::move(shared->spare.back());
        shared->spare.pop_back();
      }
      shared->running.emplace(request.ticket, Shared::Running{progress, 0, Clock::now()});
    }
    progress->handOver = [&shared, ticket = request.ticket](FolderListing& soFar) {
      {
        std::lock_guard lock(shared->mutex);
        // Given up, or the last part not taken yet (a look asked again meanwhile): kept for later.
        if (!shared->running.contains(ticket) || shared->parts.contains(ticket)) return;
        FolderListing& part = shared->parts[ticket];
        part.readable = soFar.readable;
        part.modified = soFar.modified;
        part.entries.swap(soFar.entries);
        part.names.swap(soFar.names);
        part.folded.swap(soFar.folded);
        part.wordStarts.swap(soFar.wordStarts);
      }
      shared->read.notify_all();
    };
    shared->reader(request.read, listing, *progress);
    {
      std::lock_guard lock(shared->mutex);
      const auto reading = shared->running.find(request.ticket);
      if (reading == shared->running.end()) {
        // Given up while it read: a fresh reader has taken this one's place.
        --shared->stuck;
        return;
      }
      shared->running.erase(reading);
      if (shared->quit) {
        --shared->readers;
        shared->read.notify_all();
        return;
      }
      shared->done.emplace(request.ticket, std::move(listing));
    }
    shared->read.notify_all();
  }
}

}  // namespace vesk::fileindex
