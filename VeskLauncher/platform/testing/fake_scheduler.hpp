#pragma once
// A scheduler whose clock moves only when a test calls advance(): due work runs in time
// order (ties in the order scheduled), including work scheduled while advancing.
#include <map>
#include <utility>

#include "platform/scheduler.hpp"

namespace vesk::testing {

class FakeScheduler final : public Scheduler {
 public:
  explicit FakeScheduler(Date start = Date::fromSeconds(1'800'000'000)) : date_(start) {}

  Token after(std::chrono::milliseconds delay, Work work) override;
  Token every(std::chrono::milliseconds interval, Work work) override;
  void cancel(Token token) override { tasks_.erase(token); }
  Date now() const override;

  // Moves the clock forward, running what falls due on the way.
  void advance(std::chrono::milliseconds by);
  std::chrono::milliseconds elapsed() const { return now_; }
  std::size_t pending() const { return tasks_.size(); }

 private:
  struct Task {
    std::chrono::milliseconds due;
    std::chrono::milliseconds interval;  // zero for one-shot work
    Work work;
  };
  Token schedule(std::chrono::milliseconds delay, std::chrono::milliseconds interval, Work work);

  Date date_;
  std::chrono::milliseconds now_{0};
  Token next_ = 1;
  std::map<Token, Task> tasks_;
};

}  // namespace vesk::testing
