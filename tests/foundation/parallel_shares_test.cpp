#include "foundation/parallel_shares.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace vesk {
namespace {

TEST(ParallelSharesTest, ShareCountKeepsSharesLargeEnoughAndAtMostOnePerProcessor) {
  struct Case {
    std::size_t count, least, most, shares;
  };
  const std::vector<Case> cases = {
      {0, 100, 8, 1},   {99, 100, 8, 1},     {199, 100, 8, 1},  {200, 100, 8, 2},
      {10'000, 100, 8, 8}, {10'000, 100, 1, 1}, {10'000, 0, 4, 4}, {5, 100, 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shareCount(c.count, c.least, c.most), c.shares) << c.count << " by " << c.least << ", at most " << c.most;
  EXPECT_GE(processorsAvailable(), 1u);
}

TEST(ParallelSharesTest, SharesCoverEveryIndexOnceInOrder) {
  for (std::size_t count : {0, 1, 7, 1000, 1003}) {
    for (std::size_t shares : {1, 2, 3, 8}) {
      std::vector<std::atomic<int>> visits(count);
      std::mutex lock;
      std::vector<std::pair<std::size_t, std::size_t>> ranges(shares);
      inShares(count, shares, [&](std::size_t share, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) ++visits[i];
        std::lock_guard guard(lock);
        ranges[share] = {begin, end};
      });
      for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(visits[i].load(), 1) << i << " of " << count;
      std::size_t next = 0;
      for (const auto& [begin, end] : ranges) {
        EXPECT_EQ(begin, next) << count << " in " << shares;
        EXPECT_LE(end - begin, count / shares + 1) << count << " in " << shares;
        next = end;
      }
      EXPECT_EQ(next, count);
    }
  }
}

}  // namespace
}  // namespace vesk
