#include "foundation/parallel_shares.hpp"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace vesk {
namespace {

// What the caller and its helpers share: a helper may come to it after the call, so it holds
// this and touches the work only for a share it took, which the caller waits for.
struct Shares {
  Shares(std::size_t count, std::size_t shares, const std::function<void(std::size_t, std::size_t, std::size_t)>& work)
      : count(count), total(shares), work(&work) {}

  // Runs shares until none is left.
  void take() {
    for (std::size_t share = next.fetch_add(1); share < total; share = next.fetch_add(1)) {
      (*work)(share, boundary(share), boundary(share + 1));
      if (done.fetch_add(1) + 1 == total) done.notify_all();
    }
  }
  std::size_t boundary(std::size_t share) const { return count / total * share + std::min(share, count % total); }

  const std::size_t count;
  const std::size_t total;
  const std::function<void(std::size_t, std::size_t, std::size_t)>* work;
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};
};

// Threads kept for the life of the process, asleep until a call offers shares: starting a
// thread costs far more than waking one. A call never depends on them, so a helper busy
// with an earlier call, or one the system wakes late, only helps less.
class Helpers {
 public:
  static Helpers& shared() {
    static Helpers* helpers = new Helpers();  // never destroyed: its threads outlive main()
    return *helpers;
  }

  void offer(const std::shared_ptr<Shares>& job, std::size_t wanted) {
    {
      std::lock_guard lock(mutex_);
      job_ = job;
      ++generation_;
      wanted_ = std::max(wanted_, wanted);
      startOneLocked();
    }
    wake_.notify_all();
  }

 private:
  // Each new helper starts the next, so a caller pays for starting one thread at the most.
  void startOneLocked() {
    if (threads_ >= wanted_) return;
    try {
      std::thread([this] { run(); }).detach();
      ++threads_;
    } catch (const std::system_error&) {
      wanted_ = threads_;  // no more threads to be had: fewer helpers
    }
  }

  void run() {
    std::uint64_t seen = 0;
    {
      std::lock_guard lock(mutex_);
      startOneLocked();
    }
    for (;;) {
      std::shared_ptr<Shares> job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return generation_ != seen; });
        seen = generation_;
        job = job_;
      }
      job->take();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::shared_ptr<Shares> job_;
  std::uint64_t generation_ = 0;
  std::size_t threads_ = 0;
  std::size_t wanted_ = 0;
};

}  // namespace

std::size_t processorsAvailable() {
  cpu_set_t set;
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return std::max(std::thread::hardware_concurrency(), 1u);
  return static_cast<std::size_t>(std::max(CPU_COUNT(&set), 1));
}

std::size_t shareCount(std::size_t count, std::size_t leastPerShare, std::size_t most) {
  return std::clamp<std::size_t>(count / std::max<std::size_t>(leastPerShare, 1), 1, std::max<std::size_t>(most, 1));
}

void inShares(std::size_t count, std::size_t shares, std::size_t helpers,
              const std::function<void(std::size_t share, std::size_t begin, std::size_t end)>& work) {
  shares = std::max<std::size_t>(shares, 1);
  helpers = std::min(helpers, shares - 1);
  const auto state = std::make_shared<Shares>(count, shares, work);
  if (helpers > 0) Helpers::shared().offer(state, helpers);
  state->take();
  for (std::size_t done = state->done.load(); done < shares; done = state->done.load()) state->done.wait(done);
}

}  // namespace vesk
