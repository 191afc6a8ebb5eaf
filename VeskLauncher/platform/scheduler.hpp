#pragma once
// Timers and the clock of the main thread. Everything scheduled runs later on the main
// thread, never inside the call that scheduled it. Main thread only. The application uses
// Qt's timers (QtScheduler); tests use a clock they move by hand (FakeScheduler).
#include <chrono>
#include <cstdint>
#include <functional>

#include "foundation/date.hpp"

namespace vesk {

class Scheduler {
 public:
  using Token = std::uint64_t;
  using Work = std::function<void()>;

  virtual ~Scheduler() = default;

  // Runs `work` once, `delay` from now. A zero delay runs it on the next turn of the loop.
  virtual Token after(std::chrono::milliseconds delay, Work work) = 0;
  // Runs `work` every `interval` until cancelled.
  virtual Token every(std::chrono::milliseconds interval, Work work) = 0;
  // Forgets scheduled work; an unknown or spent token is ignored.
  virtual void cancel(Token token) = 0;
  // The wall-clock date, for records that store dates.
  virtual Date now() const = 0;
};

}  // namespace vesk
