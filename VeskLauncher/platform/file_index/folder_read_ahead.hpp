#pragma once
// Reads folders on threads of its own ahead of the crawler, which merges them into the index
// in its own order: requests start in the order made, each result is taken by its ticket.
// Requests and takes come from the crawler's thread only; the threads start with the first
// request and only read.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/file_index/folder_reader.hpp"

namespace vesk::fileindex {

class FolderReadAhead {
 public:
  using Ticket = std::uint64_t;

  FolderReadAhead() = default;
  ~FolderReadAhead();  // waits for the reads in progress; unread requests are dropped
  FolderReadAhead(const FolderReadAhead&) = delete;
  FolderReadAhead& operator=(const FolderReadAhead&) = delete;

  Ticket request(std::string path, bool followLink);
  // Swaps the listing of a request not taken yet into `listing`, whose buffers the threads then
  // reuse; a request no thread has started is read on the caller's thread.
  void take(Ticket ticket, FolderListing& listing);

 private:
  struct Request {
    Ticket ticket = 0;
    std::string path;
    bool followLink = false;
  };

  void run();

  std::mutex mutex_;
  std::condition_variable requested_;
  std::condition_variable read_;
  std::deque<Request> waiting_;
  std::unordered_map<Ticket, FolderListing> done_;
  std::vector<FolderListing> spare_;  // taken listings whose buffers are read into again
  Ticket next_ = 1;
  bool quit_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace vesk::fileindex
