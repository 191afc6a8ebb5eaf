#pragma once
// The key events this program posted itself and has not seen come back yet. The poster adds
// each event before it sends it; a keyboard watcher asks consume() for every event it sees
// and skips those that were expected. Entries expire after a second, so a lost event never
// hides a later key of the user's. Main thread only.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>

namespace vesk {

class ExpectedKeyEvents {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds lifetime{1000};

  // `keycode` is the X keycode; `press` false for the release.
  void expect(std::uint32_t keycode, bool press, Clock::time_point now = Clock::now());
  // True when this event was expected; that one entry is used up.
  bool consume(std::uint32_t keycode, bool press, Clock::time_point now = Clock::now());
  std::size_t pending(Clock::time_point now = Clock::now());

 private:
  struct Entry {
    std::uint32_t keycode;
    bool press;
    Clock::time_point posted;
  };
  void dropExpired(Clock::time_point now);

  std::deque<Entry> entries_;  // oldest first
};

}  // namespace vesk
