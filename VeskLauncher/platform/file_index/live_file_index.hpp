#pragma once
// The process's one file index: built on a worker thread (started by the first query) over
// the union of the folders that queries name, kept fresh by inotify and, for the folders past
// inotify's budget, by a rescan before a query once `rescanPeriod` (on the scheduler's clock)
// has passed since the last, and the shares' folders (never watched) by reading them again
// before a query once `shareRereadPeriod` has passed, so that nothing runs while nobody
// searches; queried without the main thread ever waiting. Main thread only; results come back
// on the main thread through queued Qt calls.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <QObject>

#include "platform/file_index/index_worker.hpp"
#include "platform/scheduler.hpp"

namespace vesk::fileindex {

class LiveFileIndex {
 public:
  struct Options {
    Crawler::Options crawl;
    ContentScanLimits contents;
    std::chrono::milliseconds rescanPeriod{30'000};
    // A share's every folder costs a look at its server, one per file that changed, and a slow
    // one takes minutes; every few minutes is as often as desktop indexers poll such folders.
    std::chrono::milliseconds shareRereadPeriod{10 * 60'000};
    // Told on the worker's thread each time results are queued for the event loop, with
    // whether they are a query's last: tests wait on it to act while results are on their way.
    std::function<void(bool final)> queued;
    // Told on the main thread, once for each place, what the index leaves aside below the
    // folders searched: a share it does not enter, or a place that did not answer.
    std::function<void(const std::string& place, LeftAside why)> leftAside;
  };
  using Token = std::uint64_t;
  using Deliver = std::function<void(std::vector<FileMetadataItem> items, bool final)>;

  LiveFileIndex(Scheduler& scheduler, Options options);
  ~LiveFileIndex();
  LiveFileIndex(const LiveFileIndex&) = delete;
  LiveFileIndex& operator=(const LiveFileIndex&) = delete;

  // Starts answering: `deliver` gets the results so far in batches and a last time with
  // `final`, always from the event loop. Nothing is delivered after stopQuery(), not even
  // batches already on their way.
  Token startQuery(MetadataPredicate predicate, std::vector<std::string> scopes, std::size_t window,
                   std::chrono::milliseconds batching, Deliver deliver);
  void stopQuery(Token token);

 private:
  struct Active {
    Deliver deliver;
    std::shared_ptr<std::atomic<bool>> cancelled;
  };
  void arrive(Token token, std::vector<FileMetadataItem> items, bool final);
  IndexWorker& worker();

  Scheduler& scheduler_;
  Options options_;
  std::optional<Date> nextRescan_;       // none before the first query
  std::optional<Date> nextShareReread_;  // the same
  Token nextToken_ = 1;
  std::unordered_map<Token, Active> active_;
  // Queued calls to a destroyed context are dropped, so it goes after the worker has stopped.
  QObject context_;
  std::unique_ptr<IndexWorker> worker_;
};

}  // namespace vesk::fileindex
