#pragma once
// The key events this program posted itself and has not seen come back yet. The poster adds
// each event before it sends it; a keyboard watcher asks consume() for every event it sees
// and skips those that were expected. One press may mark where a hold of the typed keys
// began, for the watcher to report in its place. Entries expire after a second, so a lost
// event never hides a later key of the user's. Any thread: the key poster's clock adds the
// keys it gives back from a thread of its own.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

namespace vesk {

class ExpectedKeyEvents {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds lifetime{1000};

  // What an event a watcher sees is.
  enum class Seen {
    typed,     // not one of ours: the user's or another program's
    posted,    // one of the keys this program posted
    holdBegan  // the press that marks where a hold of the typed keys began
  };

  // `keycode` is the X keycode; `press` false for the release.
  void expect(std::uint32_t keycode, bool press, Clock::time_point now = Clock::now());
  // The press of `keycode` marks the start of a hold (its release is an ordinary expect()).
  void expectHoldMark(std::uint32_t keycode, Clock::time_point now = Clock::now());
  // What this event is; an expected one uses up its entry.
  Seen consume(std::uint32_t keycode, bool press, Clock::time_point now = Clock::now());
  std::size_t pending(Clock::time_point now = Clock::now());

 private:
  struct Entry {
    std::uint32_t keycode;
    bool press;
    Clock::time_point posted;
    bool marksHold = false;
  };
  void dropExpired(Clock::time_point now);

  std::mutex mutex_;
  std::deque<Entry> entries_;  // oldest first
};

}  // namespace vesk
