#include "platform/file_index/live_file_index.hpp"

#include <QMetaObject>

namespace vesk::fileindex {

namespace {

// Whether a period that started before an earlier query has passed; `next` then starts another.
bool periodPassed(std::optional<Date>& next, Date now, std::chrono::milliseconds period) {
  const bool passed = next && *next <= now;
  if (!next || passed) next = now.adding(period.count() / 1000.0);
  return passed;
}

}  // namespace

LiveFileIndex::LiveFileIndex(Scheduler& scheduler, Options options)
    : scheduler_(scheduler), options_(std::move(options)) {}

LiveFileIndex::~LiveFileIndex() {
  for (auto& [token, active] : active_) active.cancelled->store(true);
  worker_.reset();
}

LiveFileIndex::Token LiveFileIndex::startQuery(MetadataPredicate predicate, std::vector<std::string> scopes,
                                               std::size_t window, std::chrono::milliseconds batching,
                                               Deliver deliver) {
  const Token token = nextToken_++;
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  active_.emplace(token, Active{std::move(deliver), cancelled});
  // The first query crawls afresh; a later one looks at the unwatched folders again first,
  // once a period has passed. The worker takes the two in turn.
  const Date now = scheduler_.now();
  if (periodPassed(nextRescan_, now, options_.rescanPeriod)) worker().rescan();
  if (periodPassed(nextShareReread_, now, options_.shareRereadPeriod)) worker().rereadShares();
  worker().startQuery(WorkerQuery{token, std::move(predicate), std::move(scopes), window, batching, cancelled});
  return token;
}

IndexWorker& LiveFileIndex::worker() {
  if (!worker_) {
    Crawler::Options crawl = options_.crawl;
    if (options_.leftAside) {
      crawl.leftAside = [this](const std::string& place, LeftAside why) {
        QMetaObject::invokeMethod(
            &context_, [this, place, why] { options_.leftAside(place, why); }, Qt::QueuedConnection);
      };
    }
    worker_ = std::make_unique<IndexWorker>(
        std::move(crawl), options_.contents, [this](Token token, std::vector<FileMetadataItem> items, bool final) {
          QMetaObject::invokeMethod(
              &context_,
              [this, token, items = std::move(items), final]() mutable { arrive(token, std::move(items), final); },
              Qt::QueuedConnection);
          if (options_.queued) options_.queued(final);
        });
  }
  return *worker_;
}

void LiveFileIndex::stopQuery(Token token) {
  const auto found = active_.find(token);
  if (found == active_.end()) return;
  found->second.cancelled->store(true);
  active_.erase(found);
}

void LiveFileIndex::arrive(Token token, std::vector<FileMetadataItem> items, bool final) {
  const auto found = active_.find(token);
  if (found == active_.end()) return;
  // The receiver may stop this query or start another while it runs.
  Deliver deliver = found->second.deliver;
  if (final) active_.erase(found);
  deliver(std::move(items), final);
}

}  // namespace vesk::fileindex
