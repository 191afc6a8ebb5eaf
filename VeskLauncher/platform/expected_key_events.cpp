#include "platform/expected_key_events.hpp"

#include <algorithm>

namespace vesk {

void ExpectedKeyEvents::expect(std::uint32_t keycode, bool press, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  dropExpired(now);
  entries_.push_back(Entry{keycode, press, now});
}

void ExpectedKeyEvents::expectHoldMark(std::uint32_t keycode, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  dropExpired(now);
  entries_.push_back(Entry{keycode, true, now, true});
}

ExpectedKeyEvents::Seen ExpectedKeyEvents::consume(std::uint32_t keycode, bool press, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  dropExpired(now);
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& entry) { return entry.keycode == keycode && entry.press == press; });
  if (it == entries_.end()) return Seen::typed;
  const bool marksHold = it->marksHold;
  entries_.erase(it);
  return marksHold ? Seen::holdBegan : Seen::posted;
}

std::size_t ExpectedKeyEvents::pending(Clock::time_point now) {
  std::lock_guard lock(mutex_);
  dropExpired(now);
  return entries_.size();
}

void ExpectedKeyEvents::dropExpired(Clock::time_point now) {
  while (!entries_.empty() && now - entries_.front().posted > lifetime) entries_.pop_front();
}

}  // namespace vesk
