#pragma once
// The thread that owns the name index: it crawls, applies inotify changes and rescans, and
// answers queries, each in small steps so that a query is answered every batching interval
// while a crawl runs. It never waits for a share's folder: while shares are read, a name query
// gets what is found so far as it changes, its last results once the shares' reads end too; a
// contents search starts once this machine's disks are crawled. Contents are read on a second
// thread. Created and destroyed on one thread; every other call may come from any thread and
// returns at once.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_index/content_scan.hpp"
#include "platform/file_index/crawler.hpp"
#include "platform/file_index/metadata_predicate.hpp"
#include "platform/file_metadata_query.hpp"

namespace vesk::fileindex {

struct WorkerQuery {
  std::uint64_t token = 0;
  MetadataPredicate predicate;
  std::vector<std::string> scopes;  // absolute paths
  std::size_t window = 0;           // results wanted, newest first
  std::chrono::milliseconds batching{50};
  std::shared_ptr<const std::atomic<bool>> cancelled;
};

class IndexWorker {
 public:
  // Called on a worker thread with a query's results so far; `final` once, last.
  using Post = std::function<void(std::uint64_t token, std::vector<FileMetadataItem> items, bool final)>;

  IndexWorker(Crawler::Options options, ContentScanLimits contentLimits, Post post);
  // Stops both threads, waiting for the step in progress but not for a folder's read: the
  // readers the kernel holds are left behind.
  ~IndexWorker();
  IndexWorker(const IndexWorker&) = delete;
  IndexWorker& operator=(const IndexWorker&) = delete;

  void startQuery(WorkerQuery query);
  // Re-lists the unwatched folders whose modification time changed.
  void rescan();
  // Reads every folder in the shares crawled again, in the background.
  void rereadShares();

 private:
  struct ActiveQuery {
    WorkerQuery query;
    std::chrono::steady_clock::time_point lastBatch;  // none delivered yet: the clock's start
    std::optional<std::uint64_t> batchChanges;        // the crawler's change count at the last batch
  };

  void post(std::function<void()> job);
  void run();
  // Until a job or a change notice comes, or `cap` (when given) passes.
  void waitForWork(std::optional<std::chrono::milliseconds> cap);
  void deliverProgress();
  void finishQueries();
  std::vector<EntryId> scopeEntries(const WorkerQuery& query);
  std::vector<FileMetadataItem> nameResults(const WorkerQuery& query);
  void startContentScan(const WorkerQuery& query);
  FileMetadataItem itemFor(EntryId id) const;
  void runContentScans();

  Post post_;
  ContentScanLimits contentLimits_;
  int wake_ = -1;  // eventfd

  std::mutex mutex_;
  std::vector<std::function<void()>> jobs_;
  bool quit_ = false;

  // Worker thread only.
  NameIndex index_;
  Crawler crawler_;
  std::vector<ActiveQuery> queries_;

  std::mutex contentMutex_;
  std::condition_variable contentReady_;
  std::deque<std::function<void()>> contentJobs_;
  bool contentQuit_ = false;

  std::thread thread_;
  std::thread contentThread_;
};

}  // namespace vesk::fileindex
