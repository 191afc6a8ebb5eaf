/*
 * Runs timed work on a clock that advance() moves by hand. One-shot and repeating work share one
 * task table, told apart by their interval, and now() adds the elapsed time to the start date.
 */
#include "platform/testing/fake_scheduler.hpp"

namespace vesk::testing {

Scheduler::Token FakeScheduler::after(std::chrono::milliseconds delay, Work work) {
  return schedule(delay, std::chrono::milliseconds(0), std::move(work));
}

Scheduler::Token FakeScheduler::every(std::chrono::milliseconds interval, Work work) {
  return schedule(interval, interval, std::move(work));
}

Scheduler::Token FakeScheduler::schedule(std::chrono::milliseconds delay, std::chrono::milliseconds interval,
                                         Work work) {
  Token token = next_++;
  tasks_.emplace(token, Task{now_ + delay, interval, std::move(work)});
  return token;
}

Date FakeScheduler::now() const { return date_.adding(static_cast<double>(now_.count()) / 1000.0); }

void FakeScheduler::advance(std::chrono::milliseconds by) {
  auto until = now_ + by;
  for (;;) {
    auto next = tasks_.end();
    for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
      // The strict comparison keeps the earlier token when two tasks are due together.
      if (it->second.due <= until && (next == tasks_.end() || it->second.due < next->second.due)) next = it;
    }
    if (next == tasks_.end()) break;
    now_ = next->second.due;
    // Copied because the task may be erased, here or by its own cancel(), before the work ends.
    Work work = next->second.work;
    if (next->second.interval.count() > 0) {
      // With every(100 ms), advance(250 ms) runs the work at 100 and 200 and leaves it due at 300.
      next->second.due += next->second.interval;
    } else {
      tasks_.erase(next);
    }
    work();
  }
  now_ = until;
}

}  // namespace vesk::testing
