/*
 * Tests splitting a run of indexes into neighbouring shares that several threads may work on.
 * shareCount picks how many shares are worthwhile, and inShares hands each one its number and a
 * range whose end is not included.
 */
#include "foundation/parallel_shares.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace vesk {
namespace {

TEST(ParallelSharesTest, ShareCountKeepsSharesLargeEnoughAndAtMostOnePerProcessor) {
  struct Case {
    std::size_t count, least, most, shares;
  };
  // With at least 100 per share, 199 stays whole because a second share would hold only 99, while
  // 200 makes two. 10'000 would allow 100 shares but is capped at 8. A zero minimum or a zero cap
  // must still give at least one share.
  const std::vector<Case> cases = {
      {0, 100, 8, 1},      {99, 100, 8, 1},     {199, 100, 8, 1},  {200, 100, 8, 2},
      {10'000, 100, 8, 8}, {10'000, 100, 1, 1}, {10'000, 0, 4, 4}, {5, 100, 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shareCount(c.count, c.least, c.most), c.shares) << c.count << " by " << c.least << ", at most " << c.most;
  EXPECT_GE(processorsAvailable(), 1u);
}

// Helpers beyond the shares, none at all, or more than the processors: every index is
// visited once, and the shares follow one another in order of index.
TEST(ParallelSharesTest, SharesCoverEveryIndexOnceInOrder) {
  struct Case {
    std::size_t count, shares, helpers;
  };
  std::vector<Case> cases;
  for (std::size_t count : {0, 1, 7, 1000, 1003})
    for (std::size_t shares : {1, 2, 3, 8})
      for (std::size_t helpers : {0, 1, 7, 20}) cases.push_back({count, shares, helpers});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " in " + std::to_string(c.shares) + " shares, " + std::to_string(c.helpers) +
                 " helpers");
    // Atomic, since shares may count their visits at the same time.
    std::vector<std::atomic<int>> visits(c.count);
    std::mutex lock;
    std::vector<std::pair<std::size_t, std::size_t>> ranges(c.shares);
    inShares(c.count, c.shares, c.helpers, [&](std::size_t share, std::size_t begin, std::size_t end) {
      for (std::size_t i = begin; i < end; ++i) ++visits[i];
      std::lock_guard guard(lock);
      ranges[share] = {begin, end};
    });
    for (std::size_t i = 0; i < c.count; ++i) ASSERT_EQ(visits[i].load(), 1) << i;
    std::size_t next = 0;
    for (const auto& [begin, end] : ranges) {
      EXPECT_EQ(begin, next);
      // Shares may differ only slightly: 1003 in 8 allows at most 125 + 1 indexes each.
      EXPECT_LE(end - begin, c.count / c.shares + 1);
      next = end;
    }
    EXPECT_EQ(next, c.count);
  }
}

}  // namespace
}  // namespace vesk
