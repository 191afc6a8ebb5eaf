// Published values and the operators of the change pipelines.
#include "base/published.hpp"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/pipeline.hpp"
#include "platform/testing/fake_scheduler.hpp"

namespace vesk {
namespace {

using namespace std::chrono_literals;
using namespace pipeline;

TEST(Published, OperatorOrderDecidesWhetherAReturnToTheFirstValuePasses) {
  Published<int> value(1);
  std::vector<int> dropThenDedupe, dedupeThenDrop;
  auto a = value.subscribe(dropFirst<int>(removeDuplicates<int>([&](const int& v) { dropThenDedupe.push_back(v); })));
  auto b = value.subscribe(removeDuplicates<int>(dropFirst<int>([&](const int& v) { dedupeThenDrop.push_back(v); })));
  for (int v : {1, 2, 2, 1}) value.set(v);
  EXPECT_EQ(dropThenDedupe, (std::vector{1, 2, 1}));
  EXPECT_EQ(dedupeThenDrop, (std::vector{2, 1}));
}

TEST(Published, DebounceDeliversTheLatestOnceAndNothingAfterItsSubscriptionEnds) {
  testing::FakeScheduler scheduler;
  Published<int> value(0);
  std::vector<int> saved;
  auto subscription =
      value.subscribe(dropFirst<int>(debounce<int>(scheduler, 400ms, 3s, [&](const int& v) { saved.push_back(v); })));
  value.set(1);
  scheduler.advance(300ms);
  value.set(2);
  scheduler.advance(399ms);
  EXPECT_TRUE(saved.empty());
  scheduler.advance(1ms);
  EXPECT_EQ(saved, std::vector{2});

  value.set(3);
  subscription.reset();
  scheduler.advance(1s);
  EXPECT_EQ(saved, std::vector{2});
  EXPECT_EQ(scheduler.pending(), 0u);
}

// A change every 120 ms never leaves a quiet second, yet the latest value still goes through
// every 3 s; when the stream stops, the last one goes through a quiet second later.
TEST(Published, DebounceDeliversASteadyStreamAtLeastEveryLongestWait) {
  testing::FakeScheduler scheduler;
  Published<int> value(0);
  std::vector<std::pair<std::chrono::milliseconds, int>> saved;
  auto subscription = value.subscribe(dropFirst<int>(
      debounce<int>(scheduler, 1s, 3s, [&](const int& v) { saved.emplace_back(scheduler.elapsed(), v); })));
  for (int copy = 1; copy <= 80; ++copy) {
    value.set(copy);
    scheduler.advance(120ms);
  }
  // Each delivery holds the latest value, and starts a new wait with the change after it.
  std::vector<std::pair<std::chrono::milliseconds, int>> expected = {{3000ms, 25}, {6000ms, 50}, {9000ms, 75}};
  EXPECT_EQ(saved, expected);
  scheduler.advance(879ms);
  EXPECT_EQ(saved.size(), 3u);
  scheduler.advance(1ms);
  expected.emplace_back(10'480ms, 80);
  EXPECT_EQ(saved, expected);
  EXPECT_EQ(scheduler.pending(), 0u);
}

TEST(Published, ObserversSeeChangesInTheOrderTheyWereMade) {
  Published<int> value(0);
  std::vector<int> seen;
  auto first = value.subscribe(dropFirst<int>([&](const int& v) {
    if (v == 1) value.set(2);  // a change made while the first one is delivered
  }));
  auto second = value.subscribe(dropFirst<int>([&](const int& v) { seen.push_back(v); }));
  value.set(1);
  EXPECT_EQ(seen, (std::vector{1, 2}));
  EXPECT_EQ(value.get(), 2);
}

// A snapshot (share()) costs no copy, and stays as it was when the value changes; a value
// nobody holds a snapshot of is changed where it lies. A change made during a delivery
// leaves the value being delivered alone.
TEST(Published, SnapshotsShareTheValueUntilItChanges) {
  Published<std::vector<std::string>> value({"a"});
  const auto* storage = &value.get();
  value.set({"b"});
  value.modify([](auto& list) { list.push_back("c"); });
  EXPECT_EQ(&value.get(), storage) << "no snapshot: changed in place";

  auto snapshot = value.share();
  EXPECT_EQ(snapshot.get(), &value.get());
  value.modify([](auto& list) { list.push_back("d"); });
  EXPECT_EQ(*snapshot, (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(value.get(), (std::vector<std::string>{"b", "c", "d"}));
  value.set({"e"});
  EXPECT_EQ(*snapshot, (std::vector<std::string>{"b", "c"}));

  std::vector<std::vector<std::string>> seen;
  auto observer = value.subscribe(dropFirst<std::vector<std::string>>([&](const std::vector<std::string>& delivered) {
    if (delivered.size() == 2) value.modify([](auto& list) { list.push_back("g"); });
    seen.push_back(delivered);
  }));
  value.modify([](auto& list) { list.push_back("f"); });
  EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{"e", "f"}, {"e", "f", "g"}}));
}

}  // namespace
}  // namespace vesk
