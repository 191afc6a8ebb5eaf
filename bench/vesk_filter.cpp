// Reads candidate lines on standard input and prints those that match the query, best first;
// lines with equal scores keep their input order. For timing the matcher beside other
// command-line fuzzy filters:  vesk_filter QUERY < lines
// Only lines that pass the cheap byte test are prepared and scored, positions left out. The
// input is taken in stretches of whole lines as it comes in, so lines from a pipe are matched
// while the writer is still writing: on one processor by the reading thread between reads,
// on more by helper threads, which the reading thread joins once the input has ended. On one
// processor the matches are sorted once at the end; on more, each stretch sorts its own, and
// the sorted stretches are merged in pairs.
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "foundation/line_blocks.hpp"
#include "foundation/parallel_shares.hpp"
#include "search/fuzzy_matcher.hpp"

namespace {

struct Hit {
  double score;
  std::string_view line;
};

// A stretch's size: small enough that the lines of a pipe are matched soon after they come in
// and that threads share the work evenly, large enough that handing one out costs nothing.
constexpr std::size_t kStretchBytes = 256 << 10;
// Helper threads start once this much input has come in: for less, starting them costs more
// than they save.
constexpr std::size_t kOneThreadBytes = 1 << 20;

bool isBetter(const Hit& a, const Hit& b) { return a.score > b.score; }

// Adds the lines of `stretch` that match to `hits`, in input order.
void addMatchingLines(const vesk::QueryText& query, std::string_view stretch, std::vector<Hit>& hits) {
  for (std::size_t at = 0; at < stretch.size();) {
    std::size_t end = stretch.find('\n', at);
    if (end == std::string_view::npos) end = stretch.size();
    const std::string_view line = stretch.substr(at, end - at);
    at = end + 1;
    if (!vesk::FuzzyMatcher::mayMatch(query, line)) continue;
    if (auto score = vesk::FuzzyMatcher::score(query, line)) hits.push_back({*score, line});
  }
}

// Stretches matched as the reading thread hands them in (reading thread only, but for the
// helpers it starts itself).
class StretchMatcher {
 public:
  StretchMatcher(const vesk::QueryText& query, std::size_t processors) : query_(query), processors_(processors) {}
  ~StretchMatcher() { finish(); }

  // Takes lines that follow the ones taken before. On one processor they are matched at once;
  // else lines that follow on in memory gather into one stretch until it is large enough.
  void take(std::string_view lines) {
    if (processors_ == 1) {
      addMatchingLines(query_, lines, alone_);
      return;
    }
    if (pending_.data() + pending_.size() == lines.data()) {
      pending_ = std::string_view(pending_.data(), pending_.size() + lines.size());
    } else {
      if (!pending_.empty()) add(pending_);
      pending_ = lines;
    }
    while (pending_.size() >= kStretchBytes) {
      std::size_t end = pending_.size();
      if (end >= 2 * kStretchBytes) {
        end = pending_.find('\n', kStretchBytes);
        end = end == std::string_view::npos ? pending_.size() : end + 1;
      }
      add(pending_.substr(0, end));
      pending_.remove_prefix(end);
    }
  }

  // Every stretch's lines merged, once all have been matched.
  std::vector<Hit> finish() {
    if (processors_ == 1) {
      std::stable_sort(alone_.begin(), alone_.end(), isBetter);
      return std::move(alone_);
    }
    if (!pending_.empty()) add(pending_);
    pending_ = {};
    {
      std::lock_guard lock(mutex_);
      ended_ = true;
    }
    more_.notify_all();
    work();
    for (std::thread& helper : helpers_) helper.join();
    helpers_.clear();
    // Neighbours merged, earlier stretch first, until one is left: equal scores keep input order.
    std::vector<std::vector<Hit>> found = std::move(found_);
    found_.clear();
    if (found.empty()) return {};
    while (found.size() > 1) {
      std::vector<std::vector<Hit>> merged((found.size() + 1) / 2);
      for (std::size_t i = 0; i + 1 < found.size(); i += 2) {
        merged[i / 2].resize(found[i].size() + found[i + 1].size());
        std::merge(found[i].begin(), found[i].end(), found[i + 1].begin(), found[i + 1].end(), merged[i / 2].begin(),
                   isBetter);
      }
      if (found.size() % 2 == 1) merged.back() = std::move(found.back());
      found = std::move(merged);
    }
    return std::move(found.front());
  }

 private:
  void add(std::string_view stretch) {
    taken_ += stretch.size();
    {
      std::lock_guard lock(mutex_);
      stretches_.push_back(stretch);
      found_.emplace_back();
    }
    more_.notify_one();
    if (!helpersStarted_ && taken_ >= kOneThreadBytes) {
      helpersStarted_ = true;
      try {
        for (std::size_t i = 1; i < processors_; ++i) helpers_.emplace_back([this] { work(); });
      } catch (const std::system_error&) {
        // No more threads to be had: fewer helpers, and the reading thread does the rest.
      }
    }
  }

  // Matches stretches until none is left and no more will come.
  void work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      more_.wait(lock, [this] { return next_ < stretches_.size() || ended_; });
      if (next_ == stretches_.size()) return;
      const std::size_t index = next_++;
      const std::string_view stretch = stretches_[index];
      lock.unlock();
      std::vector<Hit> hits;
      addMatchingLines(query_, stretch, hits);
      std::stable_sort(hits.begin(), hits.end(), isBetter);
      lock.lock();
      found_[index] = std::move(hits);
    }
  }

  const vesk::QueryText& query_;
  const std::size_t processors_;
  std::vector<Hit> alone_;    // on one processor: every match so far, in input order
  std::string_view pending_;  // taken, not yet a stretch
  std::size_t taken_ = 0;
  bool helpersStarted_ = false;
  std::vector<std::thread> helpers_;
  std::mutex mutex_;
  std::condition_variable more_;
  std::vector<std::string_view> stretches_;  // guarded by mutex_, as are the three below
  std::vector<std::vector<Hit>> found_;      // the hits of stretch i, once it is matched
  std::size_t next_ = 0;                     // the first stretch no thread has taken
  bool ended_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s QUERY < lines\n", argc > 0 ? argv[0] : "vesk_filter");
    return 2;
  }
  const vesk::QueryText query(argv[1]);
  StretchMatcher matcher(query, vesk::processorsAvailable());
  const vesk::LineBlocks input =
      vesk::LineBlocks::readAll(STDIN_FILENO, [&](std::string_view lines) { matcher.take(lines); });
  const std::vector<Hit> hits = matcher.finish();
  if (input.error() != 0) {
    std::fprintf(stderr, "vesk_filter: standard input could not be read: %s\n", std::strerror(input.error()));
    return 1;
  }

  std::size_t outSize = 0;
  for (const Hit& hit : hits) outSize += hit.line.size() + 1;
  std::string out;
  out.reserve(outSize);
  for (const Hit& hit : hits) {
    out += hit.line;
    out += '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
