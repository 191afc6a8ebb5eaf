// The queue of key events this program posted, which a keyboard watcher consults.
#include <gtest/gtest.h>

#include "platform/expected_key_events.hpp"

namespace vesk {
namespace {

using namespace std::chrono_literals;

TEST(ExpectedKeyEvents, EachPostedEventIsRecognisedOnceAndOthersAreNot) {
  ExpectedKeyEvents queue;
  auto t = ExpectedKeyEvents::Clock::time_point{} + 10s;
  queue.expect(37, true, t);
  queue.expect(55, true, t);
  queue.expect(55, false, t);
  queue.expect(37, false, t);

  EXPECT_TRUE(queue.consume(37, true, t + 1ms));
  EXPECT_FALSE(queue.consume(37, true, t + 1ms));  // the user's own second press
  EXPECT_TRUE(queue.consume(55, true, t + 2ms));
  EXPECT_FALSE(queue.consume(56, true, t + 2ms));
  EXPECT_TRUE(queue.consume(37, false, t + 3ms));  // out of order is fine
  EXPECT_TRUE(queue.consume(55, false, t + 3ms));
  EXPECT_EQ(queue.pending(t + 3ms), 0u);
}

TEST(ExpectedKeyEvents, AnEventThatNeverCameBackExpiresAfterASecond) {
  ExpectedKeyEvents queue;
  auto t = ExpectedKeyEvents::Clock::time_point{} + 10s;
  queue.expect(22, true, t);
  queue.expect(22, true, t + 600ms);
  EXPECT_TRUE(queue.consume(22, true, t + 1001ms));  // the second one is still young
  EXPECT_FALSE(queue.consume(22, true, t + 1001ms));
  queue.expect(22, false, t);
  EXPECT_TRUE(queue.consume(22, false, t + 1000ms));  // exactly a second still counts
}

}  // namespace
}  // namespace vesk
