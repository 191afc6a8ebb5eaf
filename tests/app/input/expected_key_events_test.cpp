// The queue of key events this program posted, which a keyboard watcher consults in the order
// the server reports them. No clock: an entry goes when its event or a later one of ours comes.
#include <gtest/gtest.h>

#include "platform/expected_key_events.hpp"

namespace vesk {
namespace {

using Seen = ExpectedKeyEvents::Seen;

TEST(ExpectedKeyEvents, EachPostedEventIsRecognisedOnceAndOthersAreNot) {
  ExpectedKeyEvents queue;
  queue.expect(37, true);
  queue.expect(55, true);
  queue.expect(55, false);
  queue.expect(37, false);

  EXPECT_EQ(queue.consume(37, true), Seen::posted);
  EXPECT_EQ(queue.consume(37, true), Seen::typed);  // the user's own second press
  EXPECT_EQ(queue.consume(55, true), Seen::posted);
  EXPECT_EQ(queue.consume(56, true), Seen::typed);
  EXPECT_EQ(queue.consume(55, false), Seen::posted);
  EXPECT_EQ(queue.consume(37, false), Seen::posted);
  EXPECT_EQ(queue.pending(), 0u);
}

// An event the server dropped never comes back: the next of ours that does tells it was lost.
// Until then it stays however long that takes, and hides no other key: a key it does not match
// leaves the queue as it was.
TEST(ExpectedKeyEvents, AnEventPassedOverByALaterOneOfOursIsLost) {
  ExpectedKeyEvents queue;
  queue.expect(22, false);  // a release of a key that was not down: dropped by the server
  queue.expect(38, true);
  queue.expect(38, false);
  EXPECT_EQ(queue.consume(24, true), Seen::typed);
  EXPECT_EQ(queue.pending(), 3u);
  EXPECT_EQ(queue.consume(38, true), Seen::posted);
  EXPECT_EQ(queue.pending(), 1u);
  EXPECT_EQ(queue.consume(22, false), Seen::typed) << "the user's own release, after ours was lost";
  EXPECT_EQ(queue.consume(38, false), Seen::posted);
  EXPECT_EQ(queue.pending(), 0u);
}

// The mark of a hold is told apart from the keys posted around it, even on the same key.
TEST(ExpectedKeyEvents, TheMarkOfAHoldIsToldOnce) {
  ExpectedKeyEvents queue;
  queue.expect(255, true);
  queue.expectHoldMark(255);
  queue.expect(255, false);
  EXPECT_EQ(queue.consume(255, true), Seen::posted);
  EXPECT_EQ(queue.consume(255, true), Seen::holdBegan);
  EXPECT_EQ(queue.consume(255, false), Seen::posted);
  EXPECT_EQ(queue.consume(255, true), Seen::typed);
}

// A key given back for the user's is told as such, its release too, and ours around it stay ours.
TEST(ExpectedKeyEvents, AKeyGivenBackIsToldApartFromOurs) {
  ExpectedKeyEvents queue;
  queue.expect(50, true);
  queue.expectGivenBack(38, true);
  queue.expect(50, false);
  queue.expectGivenBack(38, false);
  EXPECT_EQ(queue.consume(50, true), Seen::posted);
  EXPECT_EQ(queue.consume(38, true), Seen::givenBack);
  EXPECT_EQ(queue.consume(50, false), Seen::posted);
  EXPECT_EQ(queue.consume(38, false), Seen::givenBack);
  EXPECT_EQ(queue.consume(38, true), Seen::typed);
}

// Posted with no watcher, the entries stop at the limit, the oldest going first.
TEST(ExpectedKeyEvents, EntriesNoOneTakesStopAtTheLimit) {
  ExpectedKeyEvents queue;
  queue.expect(10, true);
  for (std::size_t i = 0; i < ExpectedKeyEvents::limit; ++i) queue.expect(11, true);
  EXPECT_EQ(queue.pending(), ExpectedKeyEvents::limit);
  EXPECT_EQ(queue.consume(10, true), Seen::typed);
  EXPECT_EQ(queue.consume(11, true), Seen::posted);
}

}  // namespace
}  // namespace vesk
