// A short ASCII line prepared in registers reads as the same text as prepare() makes of it
// (folded bytes, word starts) and scores the same for any query; any other line is left to
// prepare(). Random lines over every ASCII byte, weighted towards separators, case and digits
// so that every word-start rule fires.
#include "search/short_ascii_text.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "search/match_preparation.hpp"

namespace vesk::matching {
namespace {

std::string randomAscii(std::mt19937& random, std::size_t length) {
  static const std::string common = "aBcDz09 -_./\\()[]{}:,+&@'\"\tXy";
  std::string text;
  for (std::size_t i = 0; i < length; ++i) {
    char c = random() % 3 == 0 ? static_cast<char>(1 + random() % 127) : common[random() % common.size()];
    if (c == '\r') c = 'r';
    text += c;
  }
  return text;
}

TEST(ShortAsciiTextTest, ReadsAndScoresAsPreparedText) {
  std::mt19937 random(2026);
  for (int round = 0; round < 4000; ++round) {
    const std::string line = randomAscii(random, round < 129 ? static_cast<std::size_t>(round) : random() % 129);
    ShortAsciiText fast;
    ASSERT_TRUE(prepareShortAscii(line, fast)) << line;
    const MatchView plain = viewOf(prepare(line));
    ASSERT_EQ(fast.view.bytes, plain.bytes) << line;
    ASSERT_EQ(fast.view.startMask, plain.startMask) << line;
    ASSERT_EQ(fast.view.highStartMask, plain.highStartMask) << line;
    ASSERT_EQ(fast.view.wordStarts.size(), plain.wordStarts.size()) << line;
    ASSERT_EQ(fast.view.chars, nullptr);
    for (int q = 0; q < 4; ++q) {
      const QueryText query(randomAscii(random, 1 + random() % 4));
      ASSERT_EQ(FuzzyMatcher::match(query, fast.view), FuzzyMatcher::match(query, plain))
          << "'" << query.raw << "' in '" << line << "'";
      ASSERT_EQ(FuzzyMatcher::score(query, line), FuzzyMatcher::score(query, plain))
          << "'" << query.raw << "' in '" << line << "'";
    }
  }
}

TEST(ShortAsciiTextTest, LeavesLongLinesTextBeyondAsciiAndCarriageReturnsToPrepare) {
  ShortAsciiText out;
  EXPECT_TRUE(prepareShortAscii(std::string(128, 'a'), out));
  EXPECT_FALSE(prepareShortAscii(std::string(129, 'a'), out));
  EXPECT_FALSE(prepareShortAscii("caf\xC3\xA9", out));
  EXPECT_FALSE(prepareShortAscii("line\r\nnext", out));
  EXPECT_FALSE(prepareShortAscii(std::string(100, 'a') + "\r", out));
}

}  // namespace
}  // namespace vesk::matching
