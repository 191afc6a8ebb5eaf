#include "platform/file_index/folder_read_ahead.hpp"

#include <sched.h>

#include <algorithm>

namespace vesk::fileindex {

namespace {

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

FolderReadAhead::~FolderReadAhead() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  requested_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

FolderReadAhead::Ticket FolderReadAhead::request(std::string path, bool followLink) {
  if (threads_.empty())
    for (unsigned i = 0; i < readerCount(); ++i) threads_.emplace_back([this] { run(); });
  Ticket ticket;
  {
    std::lock_guard lock(mutex_);
    ticket = next_++;
    waiting_.push_back(Request{ticket, std::move(path), followLink});
  }
  requested_.notify_one();
  return ticket;
}

void FolderReadAhead::take(Ticket ticket, FolderListing& listing) {
  std::unique_lock lock(mutex_);
  const auto unstarted =
      std::find_if(waiting_.begin(), waiting_.end(), [&](const Request& request) { return request.ticket == ticket; });
  if (unstarted != waiting_.end()) {
    const Request request = std::move(*unstarted);
    waiting_.erase(unstarted);
    lock.unlock();
    readFolder(request.path, request.followLink, listing);
    return;
  }
  read_.wait(lock, [&] { return done_.contains(ticket); });
  const auto found = done_.find(ticket);
  std::swap(listing, found->second);
  // The buffers of a huge folder are let go rather than kept for the rest of the process.
  constexpr std::size_t kSpareEntries = 4096;
  if (found->second.entries.capacity() <= kSpareEntries) spare_.push_back(std::move(found->second));
  done_.erase(found);
}

void FolderReadAhead::run() {
  for (;;) {
    Request request;
    FolderListing listing;
    {
      std::unique_lock lock(mutex_);
      requested_.wait(lock, [this] { return quit_ || !waiting_.empty(); });
      if (quit_) return;
      request = std::move(waiting_.front());
      waiting_.pop_front();
      if (!spare_.empty()) {
        listing = std::move(spare_.back());
        spare_.pop_back();
      }
    }
    readFolder(request.path, request.followLink, listing);
    {
      std::lock_guard lock(mutex_);
      done_.emplace(request.ticket, std::move(listing));
    }
    read_.notify_one();
  }
}

}  // namespace vesk::fileindex
