/*
 * Keeps a bounded queue of key events that are due to come back, guarded by one mutex. The expect
 * methods append through add, each with its own mark, and consume searches from the oldest entry.
 */
#include "platform/expected_key_events.hpp"

#include <algorithm>

namespace vesk {

void ExpectedKeyEvents::expect(std::uint32_t keycode, bool press) { add(Entry{keycode, press}); }

void ExpectedKeyEvents::expectHoldMark(std::uint32_t keycode) { add(Entry{keycode, true, Seen::holdBegan}); }

void ExpectedKeyEvents::expectGivenBack(std::uint32_t keycode, bool press) {
  add(Entry{keycode, press, Seen::givenBack});
}

void ExpectedKeyEvents::add(Entry entry) {
  std::lock_guard lock(mutex_);
  if (entries_.size() >= limit) entries_.pop_front();
  entries_.push_back(entry);
}

ExpectedKeyEvents::Seen ExpectedKeyEvents::consume(std::uint32_t keycode, bool press) {
  std::lock_guard lock(mutex_);
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& entry) { return entry.keycode == keycode && entry.press == press; });
  // An event without an entry leaves the queue as it was.
  if (it == entries_.end()) return Seen::typed;
  const Seen seen = it->seen;
  // With A down, A up and B down queued, seeing B down first removes all three.
  entries_.erase(entries_.begin(), it + 1);
  return seen;
}

std::size_t ExpectedKeyEvents::pending() {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

}  // namespace vesk
