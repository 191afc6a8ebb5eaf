/*
 * Runs two threads around one name index. Callers queue closures under a mutex and signal an
 * eventfd; the first thread runs them in turn with change notices, slices of crawling and the
 * sending of results. A search of contents leaves that thread as a job holding its own copies of
 * the candidates' paths, names and types, so the second thread reads files without looking at the
 * index. Results go out through post_ from both threads.
 */
#include "platform/file_index/index_worker.hpp"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>

#include "foundation/text.hpp"
#include "platform/file_index/name_query.hpp"

namespace vesk::fileindex {

namespace {

using Clock = std::chrono::steady_clock;

// How long one crawl step may take before queries get their turn.
constexpr std::chrono::milliseconds kCrawlSlice{5};

}  // namespace

IndexWorker::IndexWorker(Crawler::Options options, ContentScanLimits contentLimits, Post post)
    : post_(std::move(post)),
      contentLimits_(contentLimits),
      wake_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
      crawler_(index_, std::move(options)) {
  // The threads start in the body, once every member they use is set up; run() turns to the
  // crawler and the eventfd at once.
  thread_ = std::thread([this] { run(); });
  contentThread_ = std::thread([this] { runContentScans(); });
}

IndexWorker::~IndexWorker() {
  // A read waited for, perhaps in a share that never answers, holds the end no longer.
  crawler_.interrupt();
  // quit_ is set by a job, so only the worker thread touches it and it needs no lock. Jobs queued
  // earlier still run first.
  post([this] { quit_ = true; });
  {
    // The flag changes under the lock the waiting thread tests it under; otherwise the notice
    // could fall between its test and its sleep and be lost.
    std::lock_guard lock(contentMutex_);
    contentQuit_ = true;
  }
  contentReady_.notify_all();
  thread_.join();
  contentThread_.join();
  // Closed only after the joins, since the worker polls and reads it until it returns.
  if (wake_ >= 0) ::close(wake_);
}

void IndexWorker::post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  // The job is queued before the signal. The eventfd stays readable until it is read, so a post
  // made just before the worker polls still ends that wait at once.
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
}

void IndexWorker::startQuery(WorkerQuery query) {
  post([this, query = std::move(query)]() mutable {
    // The scopes reach the crawler before this pass asks busy(), so crawling they call for is
    // under way before the query could count as finished.
    for (const std::string& scope : query.scopes) crawler_.ensureFolder(scope);
    queries_.push_back(ActiveQuery{std::move(query), {}, std::nullopt});
  });
}

void IndexWorker::rescan() {
  post([this] { crawler_.rescanUnwatched(); });
}

void IndexWorker::rereadShares() {
  post([this] { crawler_.rereadShares(); });
}

void IndexWorker::run() {
  for (;;) {
    std::vector<std::function<void()>> jobs;
    {
      // Held only for the swap: jobs run unlocked, so a caller of post() never waits for one.
      std::lock_guard lock(mutex_);
      jobs.swap(jobs_);
    }
    // Changes reported before a query arrived are applied before it is answered.
    crawler_.applyNotifications();
    for (auto& job : jobs) job();
    if (quit_) return;
    if (crawler_.busy() || crawler_.readingShares()) crawler_.step(Clock::now() + kCrawlSlice);
    // While the crawl goes on, the loop turns without sleeping, so new jobs and notices are taken
    // between slices.
    if (crawler_.busy()) {
      deliverProgress();
      continue;
    }
    finishQueries();
    if (crawler_.readingShares()) {
      // What the shares' readers bring is merged, and their progress looked at, as often as the
      // read-ahead's own waits look.
      deliverProgress();
      waitForWork(FolderReadAhead::kProgressLook);
    } else {
      waitForWork(std::nullopt);
    }
  }
}

void IndexWorker::waitForWork(std::optional<std::chrono::milliseconds> cap) {
  pollfd watched[2] = {{wake_, POLLIN, 0}, {crawler_.notificationDescriptor(), POLLIN, 0}};
  const nfds_t count = watched[1].fd >= 0 ? 2 : 1;
  // Without a cap the timeout is -1, which makes poll() wait with no limit.
  const int timeout = cap ? static_cast<int>(cap->count()) : -1;
  while (::poll(watched, count, timeout) < 0 && errno == EINTR) {
  }
  std::uint64_t drained = 0;
  // One read sets the counter back to zero however many posts were made: three posts leave 3, and
  // this takes all of them. The descriptor does not block, so the read also returns when a change
  // notice or the timeout ended the wait.
  [[maybe_unused]] const ssize_t read = ::read(wake_, &drained, sizeof drained);
}

void IndexWorker::deliverProgress() {
  const Clock::time_point now = Clock::now();
  std::erase_if(queries_, [](const ActiveQuery& active) { return active.query.cancelled->load(); });
  // Read before results are gathered, so a change counted meanwhile makes a later pass send again
  // instead of passing for already sent.
  const std::uint64_t changes = crawler_.changeCount();
  for (ActiveQuery& active : queries_) {
    // A contents search reads files once the names are complete; a batch that would say what the
    // last one said is not sent.
    if (active.query.predicate.readsContents() || now - active.lastBatch < active.query.batching ||
        active.batchChanges == changes)
      continue;
    active.lastBatch = now;
    active.batchChanges = changes;
    post_(active.query.token, nameResults(active.query), false);
  }
}

void IndexWorker::finishQueries() {
  if (queries_.empty()) return;
  crawler_.refreshRecentFiles();
  // Names found in shares still being read keep coming to a name query.
  const bool namesComplete = !crawler_.readingShares();
  // Returning true drops the query from the list. A cancelled one goes without a last batch; a
  // contents search goes with the names known now, so names found in shares later do not reach it.
  std::erase_if(queries_, [&](const ActiveQuery& active) {
    if (active.query.cancelled->load()) return true;
    if (active.query.predicate.readsContents()) {
      startContentScan(active.query);
      return true;
    }
    if (!namesComplete) return false;
    post_(active.query.token, nameResults(active.query), true);
    return true;
  });
}

// A scope the crawler has no entry for is left out, so the list can be shorter than the query's,
// or empty.
std::vector<EntryId> IndexWorker::scopeEntries(const WorkerQuery& query) {
  std::vector<EntryId> scopes;
  for (const std::string& scope : query.scopes)
    if (auto id = crawler_.ensureFolder(scope)) scopes.push_back(*id);
  return scopes;
}

FileMetadataItem IndexWorker::itemFor(EntryId id) const {
  return FileMetadataItem{index_.path(id), text::validUTF8(index_.name(id)), contentTypeNames(index_.types(id).tree)};
}

std::vector<FileMetadataItem> IndexWorker::nameResults(const WorkerQuery& query) {
  const std::vector<EntryId> scopes = scopeEntries(query);
  // The leading results are looked at on disk again: deleted ones drop out and the rest get
  // their current last use. A drop can pull unsorted results forward, so the query runs again.
  std::vector<NameQueryHit> kept;
  // With a window of 10, if 2 of 10 hits are gone and more exist, the 8 kept are thrown away and
  // the query runs again. When no more exist, the short list is the whole answer. After three runs
  // the list goes out even if short.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const NameQueryResult result = runNameQuery(index_, query.predicate, scopes, query.window);
    kept.clear();
    bool dropped = false;
    for (const NameQueryHit& hit : result.hits) {
      if (kept.size() >= query.window) break;
      // Rechecking one hit may take others out of the index, so each is tested when its turn
      // comes, and once more before its item is built.
      if (!index_.isLive(hit.id)) {
        dropped = true;
        continue;
      }
      if (crawler_.recheck(hit.id)) {
        kept.push_back(NameQueryHit{hit.id, index_.lastUse(hit.id)});
      } else {
        dropped = true;
      }
    }
    if (!dropped || !result.more) break;
  }
  // The recheck may have changed last uses, so the query's order no longer holds. Equal times keep
  // the order they had.
  std::stable_sort(kept.begin(), kept.end(),
                   [](const NameQueryHit& a, const NameQueryHit& b) { return a.lastUse > b.lastUse; });
  std::vector<FileMetadataItem> items;
  items.reserve(kept.size());
  for (const NameQueryHit& hit : kept)
    if (index_.isLive(hit.id)) items.push_back(itemFor(hit.id));
  return items;
}

void IndexWorker::startContentScan(const WorkerQuery& query) {
  const NameQueryResult result = runNameQuery(index_, query.predicate, scopeEntries(query), query.window, true);
  // An index into candidates names the same file in items; the scan reports its finds as such
  // indexes.
  auto candidates = std::make_shared<std::vector<ContentCandidate>>();
  auto items = std::make_shared<std::vector<FileMetadataItem>>();
  candidates->reserve(result.hits.size());
  items->reserve(result.hits.size());
  for (const NameQueryHit& hit : result.hits) {
    const FoldedView folded = index_.foldedName(hit.id);
    FoldedText foldedName{std::string(folded.text), {}};
    // Starts are made relative to the copied name: with a base of 100, starts at 100 and 104
    // become 0 and 4.
    for (const std::uint32_t start : folded.wordStarts) foldedName.wordStarts.push_back(start - folded.base);
    candidates->push_back(ContentCandidate{index_.path(hit.id), std::string(index_.name(hit.id)), std::move(foldedName),
                                           index_.types(hit.id)});
    items->push_back(itemFor(hit.id));
  }
  ContentScanLimits limits = contentLimits_;
  limits.maxHits = query.window;
  limits.batching = query.batching;
  // The query is captured by copy, because finishQueries() erases the original as soon as this
  // returns.
  auto job = [this, query, candidates, items, limits] {
    scanContents(*candidates, query.predicate, limits, *query.cancelled,
                 [&](const std::vector<std::size_t>& found, bool final) {
                   if (query.cancelled->load()) return;
                   std::vector<FileMetadataItem> batch;
                   batch.reserve(found.size());
                   for (const std::size_t index : found) batch.push_back((*items)[index]);
                   post_(query.token, std::move(batch), final);
                 });
  };
  {
    std::lock_guard lock(contentMutex_);
    contentJobs_.push_back(std::move(job));
  }
  contentReady_.notify_one();
}

void IndexWorker::runContentScans() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(contentMutex_);
      contentReady_.wait(lock, [this] { return contentQuit_ || !contentJobs_.empty(); });
      // Quitting comes before the queue: scans still waiting are dropped, while one already
      // running is left to return first.
      if (contentQuit_) return;
      job = std::move(contentJobs_.front());
      contentJobs_.pop_front();
    }
    job();
  }
}

}  // namespace vesk::fileindex
