// The queue of key events this program posted, which a keyboard watcher consults.
#include <gtest/gtest.h>

#include "platform/expected_key_events.hpp"

namespace vesk {
namespace {

using namespace std::chrono_literals;
using Seen = ExpectedKeyEvents::Seen;

TEST(ExpectedKeyEvents, EachPostedEventIsRecognisedOnceAndOthersAreNot) {
  ExpectedKeyEvents queue;
  auto t = ExpectedKeyEvents::Clock::time_point{} + 10s;
  queue.expect(37, true, t);
  queue.expect(55, true, t);
  queue.expect(55, false, t);
  queue.expect(37, false, t);

  EXPECT_EQ(queue.consume(37, true, t + 1ms), Seen::posted);
  EXPECT_EQ(queue.consume(37, true, t + 1ms), Seen::typed);  // the user's own second press
  EXPECT_EQ(queue.consume(55, true, t + 2ms), Seen::posted);
  EXPECT_EQ(queue.consume(56, true, t + 2ms), Seen::typed);
  EXPECT_EQ(queue.consume(37, false, t + 3ms), Seen::posted);  // out of order is fine
  EXPECT_EQ(queue.consume(55, false, t + 3ms), Seen::posted);
  EXPECT_EQ(queue.pending(t + 3ms), 0u);
}

TEST(ExpectedKeyEvents, AnEventThatNeverCameBackExpiresAfterASecond) {
  ExpectedKeyEvents queue;
  auto t = ExpectedKeyEvents::Clock::time_point{} + 10s;
  queue.expect(22, true, t);
  queue.expect(22, true, t + 600ms);
  EXPECT_EQ(queue.consume(22, true, t + 1001ms), Seen::posted);  // the second one is still young
  EXPECT_EQ(queue.consume(22, true, t + 1001ms), Seen::typed);
  queue.expect(22, false, t);
  EXPECT_EQ(queue.consume(22, false, t + 1000ms), Seen::posted);  // exactly a second still counts
}

// The mark of a hold is told apart from the keys posted around it, even on the same key.
TEST(ExpectedKeyEvents, TheMarkOfAHoldIsToldOnce) {
  ExpectedKeyEvents queue;
  auto t = ExpectedKeyEvents::Clock::time_point{} + 10s;
  queue.expect(255, true, t);
  queue.expectHoldMark(255, t);
  queue.expect(255, false, t);
  EXPECT_EQ(queue.consume(255, true, t), Seen::posted);
  EXPECT_EQ(queue.consume(255, true, t), Seen::holdBegan);
  EXPECT_EQ(queue.consume(255, false, t), Seen::posted);
  EXPECT_EQ(queue.consume(255, true, t), Seen::typed);
}

}  // namespace
}  // namespace vesk
