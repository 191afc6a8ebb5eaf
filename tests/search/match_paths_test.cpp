// Texts of up to 128 characters are matched on bit masks, longer ones on position lists; both
// must give the same tier, score and positions. Random texts over a few letters, separators,
// digits, accented and decomposed letters, CJK and CR LF, up to the 64- and 128-character edges.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "search/best_matches.hpp"
#include "search/long_text_matcher.hpp"
#include "search/match_catalog.hpp"
#include "search/short_text_matcher.hpp"

namespace vesk {
namespace {

std::string randomText(std::mt19937& random, std::size_t length, const std::vector<std::string>& pieces) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text += pieces[random() % pieces.size()];
  return text;
}

// Matches a pair both ways, when it passes the cheap tests match() applies first; counts the
// pairs that matched.
void expectPathsAgree(const QueryText& query, const MatchText& text, int& compared) {
  const MatchView view = text.view();
  if (query.isEmpty() || view.size() < query.compact.size() || (query.charSet & ~view.charSet) != 0) return;
  ASSERT_TRUE(matching::isShortText(query, view));

  const std::optional<Match> masks = matching::matchShortText(query, view);
  const std::optional<Match> lists = matching::matchLongText(query, view);
  const std::string where = "'" + query.raw + "' in '" + text.original + "'";
  ASSERT_EQ(masks.has_value(), lists.has_value()) << where;
  if (!masks) return;
  ++compared;
  ASSERT_EQ(masks->indices, lists->indices) << where;
  ASSERT_EQ(masks->score, lists->score) << where;
}

TEST(MatchPathsTest, MasksAndPositionListsAgree) {
  const std::vector<std::string> ascii = {"a", "b", "c", "A", "B", " ", "-", "_", "/", "1", "x"};
  std::vector<std::string> mixed = ascii;
  mixed.insert(mixed.end(), {"é", "É", "e\u0301", "\u65E5", "\r\n"});
  std::mt19937 random(31);
  int compared = 0;
  for (int i = 0; i < 30000; ++i) {
    const bool wide = i % 2 == 1;
    // Lengths cluster near the top, where the last bits of the masks are used.
    const std::size_t length = i % 3 == 0 ? 58 + random() % 7 : random() % 65;
    const MatchText text(randomText(random, length, wide ? mixed : ascii));
    if (text.chars.size() > 64) continue;
    const QueryText query(randomText(random, 1 + random() % 4, wide ? mixed : ascii));
    ASSERT_NO_FATAL_FAILURE(expectPathsAgree(query, text, compared));
  }
  EXPECT_GT(compared, 5000);  // enough of the pairs matched to compare the tiers
}

// Texts of 65 to 128 characters take 128-bit masks; queries there may be long too.
TEST(MatchPathsTest, WideMasksAndPositionListsAgree) {
  const std::vector<std::string> pieces = {"a", "b", "c", "A",       " ",      "-",   "/",
                                           "1", "x", "é", "e\u0301", "\u65E5", "\r\n"};
  std::mt19937 random(6431);
  int compared = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::size_t length = i % 3 == 0 ? 120 + random() % 9 : 65 + random() % 64;
    const MatchText text(randomText(random, length, pieces));
    if (text.chars.size() <= 64 || text.chars.size() > 128) continue;
    const std::size_t queryLength = i % 50 == 0 ? 60 + random() % 40 : 1 + random() % 5;
    // A long query is mostly a stretch of the text, so that it matches now and then.
    const QueryText query(i % 50 == 0 ? text.original.substr(0, queryLength) : randomText(random, queryLength, pieces));
    ASSERT_NO_FATAL_FAILURE(expectPathsAgree(query, text, compared));
  }
  EXPECT_GT(compared, 5000);
}

TEST(MatchPathsTest, ScoringAloneGivesTheScoreOfTheMatch) {
  const std::vector<std::string> pieces = {"a", "b", "c", "A", " ", "-", "/", "1", "é", "e\u0301", "\u65E5", "\r\n"};
  std::mt19937 random(131);
  int matched = 0;
  for (int i = 0; i < 20000; ++i) {
    // Both ways of matching: up to 64 characters and past them.
    const MatchText text(randomText(random, random() % 100, pieces));
    const QueryText query(randomText(random, 1 + random() % 4, pieces));
    const std::optional<Match> found = FuzzyMatcher::match(query, text);
    const std::optional<double> score = FuzzyMatcher::score(query, text.view());
    const std::string where = "'" + query.raw + "' in '" + text.original + "'";
    ASSERT_EQ(found.has_value(), score.has_value()) << where;
    if (!found) continue;
    ++matched;
    ASSERT_EQ(found->score, *score) << where;
    ASSERT_EQ(FuzzyMatcher::score(query, text.original), score) << where;  // prepared on the spot
  }
  EXPECT_GT(matched, 5000);
}

TEST(MatchPathsTest, LongTextsScoreAndPlaceTheirMatchOnEitherSideOfTheWideMasks) {
  // 75 characters take the 128-bit masks, 150 the position lists.
  for (const std::size_t padding : {70u, 145u}) {
    const MatchText text(std::string(padding, 'x') + " Code");
    const std::optional<Match> found = FuzzyMatcher::match(QueryText("code"), text);
    ASSERT_TRUE(found.has_value()) << padding;
    EXPECT_DOUBLE_EQ(found->score, 0.8 + 0.08 * 4 / (padding + 5.0)) << padding;
    const auto first = static_cast<std::uint32_t>(padding + 1);
    EXPECT_EQ(found->indices, (std::vector<std::uint32_t>{first, first + 1, first + 2, first + 3})) << padding;
    EXPECT_FALSE(FuzzyMatcher::match(QueryText("cx"), text).has_value()) << padding;
  }
}

// A catalog's candidates are scored many to a call, by a scorer that may be built for the
// processor (comparing bytes 32 at a time), straight from the catalog's block; match() takes
// one text at a time on the scorer for every processor. Both must score every text alike, to
// the last bit: texts of every length from 1 to 140 characters, so that the query's letters
// stand on both sides of every edge of 16, 32 and 64 bytes, the masks' 64 and 128 and beyond.
TEST(MatchPathsTest, ACatalogScoresEveryTextAsMatchDoes) {
  const std::vector<std::string> pieces = {"a", "b", "c", "A", " ", "-", "/", "1", "x", "é", "e\u0301", "\u65E5"};
  std::mt19937 random(4099);
  std::vector<MatchText> texts;
  MatchCatalog catalog;
  for (int round = 0; round < 40; ++round) {
    for (std::size_t length = 1; length <= 140; ++length) {
      texts.emplace_back(randomText(random, length, pieces));
      catalog.add(texts.back().original);
    }
  }
  int matched = 0;
  for (const char* typed : {"a", "ab", "xé", "abc", "a/1", "b e", "É\u65E5", "cx-a", "aaaa"}) {
    const QueryText query(typed);
    const std::vector<ScoredCandidate> rows = bestMatches(query, catalog, catalog.size(), 1);
    std::vector<std::optional<double>> scored(texts.size());
    for (const ScoredCandidate& row : rows) scored[row.index] = row.score;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const std::optional<Match> found = FuzzyMatcher::match(query, texts[i]);
      const std::string where = "'" + query.raw + "' in '" + texts[i].original + "'";
      ASSERT_EQ(found.has_value(), scored[i].has_value()) << where;
      if (!found) continue;
      ++matched;
      ASSERT_EQ(*scored[i], found->score) << where;
    }
  }
  EXPECT_GT(matched, 5000);
}

}  // namespace
}  // namespace vesk
