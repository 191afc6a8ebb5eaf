#include "search/fuzzy_matcher.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vesk {
namespace {

using Positions = std::vector<std::uint32_t>;
constexpr double kTolerance = 1e-12;

std::optional<Match> matchOf(const std::string& query, const std::string& candidate) {
  return FuzzyMatcher::match(QueryText(query), MatchText(candidate));
}

struct MatchCase {
  std::string query;
  std::string candidate;
  double score;
  Positions indices;
};

void PrintTo(const MatchCase& c, std::ostream* out) { *out << "'" << c.query << "' in '" << c.candidate << "'"; }

class MatchTiers : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchTiers, ScoresAndPositions) {
  const MatchCase& c = GetParam();
  const std::optional<Match> found = matchOf(c.query, c.candidate);
  ASSERT_TRUE(found.has_value());
  EXPECT_NEAR(found->score, c.score, kTolerance);
  EXPECT_EQ(found->indices, c.indices);
}

INSTANTIATE_TEST_SUITE_P(
    Tiers, MatchTiers,
    ::testing::Values(
        // Exact, after case and diacritic folding on both sides.
        MatchCase{"safari", "Safari", 1.0, {0, 1, 2, 3, 4, 5}}, MatchCase{"É", "e", 1.0, {0}},
        MatchCase{"  safari\t", "Safari", 1.0, {0, 1, 2, 3, 4, 5}}, MatchCase{"cafe", "CAFÉ", 1.0, {0, 1, 2, 3}},
        // Prefix; candidates are not trimmed, so a trailing blank keeps it a prefix.
        MatchCase{"saf", "Safari", 0.9 + 0.08 * 3 / 6, {0, 1, 2}},
        MatchCase{"safari", "Safari ", 0.9 + 0.08 * 6 / 7, {0, 1, 2, 3, 4, 5}},
        MatchCase{"visual s", "Visual Studio Code", 0.9 + 0.08 * 8 / 18, {0, 1, 2, 3, 4, 5, 6, 7}},
        // Word start (never position 0), the first fitting one.
        MatchCase{"code", "Visual Studio Code", 0.8 + 0.08 * 4 / 18, {14, 15, 16, 17}},
        MatchCase{"bar", "fooBar barBar", 0.8 + 0.08 * 3 / 13, {3, 4, 5}},
        MatchCase{"\U0001F1E9\U0001F1EA", "x \U0001F1E9\U0001F1EA", 0.8 + 0.08 * 1 / 3, {2}},
        MatchCase{"studio c", "Visual Studio Code", 0.8 + 0.08 * 8 / 18, {7, 8, 9, 10, 11, 12, 13, 14}},
        // Acronym over the word starts.
        MatchCase{"vsc", "Visual Studio Code", 0.78, {0, 7, 14}},
        MatchCase{"v c", "Visual Studio Code", 0.72 + 0.06 * 2 / 3, {0, 14}},
        MatchCase{"fb", "foo_bar_baz", 0.72 + 0.06 * 2 / 3, {0, 4}},
        // Substring.
        MatchCase{"tudi", "Visual Studio Code", 0.62 + 0.05 * 4 / 18, {8, 9, 10, 11}},
        // Subsequence: "HTMLParser" has one word start, so "hp" is no acronym.
        MatchCase{"hp", "HTMLParser", 0.31, {0, 4}}, MatchCase{"a b", "ab", 0.445, {0, 1}},
        MatchCase{"goo gle", "Google", 0.395, {0, 1, 2, 3, 4, 5}},
        // The list that lands on a word start wins when it scores higher ...
        MatchCase{"bd", "abcd bxd", 0.2875, {5, 7}},
        // ... and the earliest positions win when they score higher.
        MatchCase{"abc", "xabxc-axxxxxxxxbc", 0.3008088235294118, {1, 2, 4}},
        // Landing on the word start "a" leaves no room for "c": the earliest positions still match.
        MatchCase{"ac", "xabc a", 0.23541666666666666, {1, 3}}));

TEST(FuzzyMatcherTest, NoMatch) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "Safari"},         // empty query
      {"   \t ", "Safari"},   // only blanks
      {"safarix", "Safari"},  // longer than the candidate
      {"xyz", "Safari"},      // not even a subsequence
      {"fas", "Safari"},      // characters out of order
      {"a", ""},              // empty candidate
      {"ab", "bbba"},
  };
  for (const auto& [query, candidate] : cases) {
    EXPECT_FALSE(matchOf(query, candidate).has_value()) << "'" << query << "' in '" << candidate << "'";
  }
}

TEST(FuzzyMatcherTest, AMatchOfAHigherTierOutscoresAnyOfALowerOne) {
  // The weakest word-start match still beats the strongest acronym, and so on down.
  const double wordStart = matchOf("b", "a bxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx")->score;
  const double acronym = matchOf("ab", "a b")->score;
  const double substring = matchOf("b", "abxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx")->score;
  const double subsequence = matchOf("ac", "abc")->score;
  EXPECT_GT(wordStart, 0.8);
  EXPECT_GT(wordStart, acronym);
  EXPECT_DOUBLE_EQ(acronym, 0.78);
  EXPECT_GT(acronym, 0.67);
  EXPECT_GT(substring, 0.62);
  EXPECT_LT(substring, 0.67);
  EXPECT_GT(substring, subsequence);
  EXPECT_LE(subsequence, 0.58);
}

TEST(FuzzyMatcherTest, PositionsCountUserPerceivedCharacters) {
  // "e" followed by a combining acute accent is one character, folded to "e".
  const MatchText decomposed("cafe\u0301 ok");
  ASSERT_EQ(decomposed.chars.size(), 7u);
  EXPECT_EQ(decomposed.chars[3], U'e');
  EXPECT_EQ(decomposed.wordStarts, (Positions{0, 5}));

  const std::optional<Match> ok = FuzzyMatcher::match(QueryText("ok"), decomposed);
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(ok->indices, (Positions{5, 6}));

  const std::optional<Match> exact = FuzzyMatcher::match(QueryText("CAFÉ"), MatchText("cafe\u0301"));
  ASSERT_TRUE(exact.has_value());
  EXPECT_EQ(exact->score, 1.0);
  EXPECT_EQ(exact->indices, (Positions{0, 1, 2, 3}));

  // A flag (two regional indicators) and CR LF are single characters as well.
  EXPECT_EQ(MatchText("\U0001F1E9\U0001F1EA x").chars.size(), 3u);
  EXPECT_EQ(MatchText("a\r\nb").chars.size(), 3u);
}

TEST(FuzzyMatcherTest, FileNamesThatAreNotUTF8StillMatchOnTheirValidParts) {
  const MatchText name("caf\xE9 \xFF report.txt");
  ASSERT_EQ(name.chars.size(), 17u);
  const std::optional<Match> found = FuzzyMatcher::match(QueryText("report"), name);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->indices, (Positions{7, 8, 9, 10, 11, 12}));
  EXPECT_NE(name.chars[3], U'e');  // the stray byte stays itself
}

TEST(FuzzyMatcherTest, WordStarts) {
  const std::vector<std::pair<std::string, Positions>> cases = {
      {"fooBar", {0, 3}},
      {"foo_bar", {0, 4}},
      {"mp3Player", {0, 2, 3}},
      {"HTMLParser", {0}},
      {"-x", {1}},
      {"", {}},
      {"--", {}},
      {"a b-c_d.e/f\\g(h)i[j]k{l}m:n,o+p&q@r's\"t\tu",
       {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40}},
      {"x1.5y", {0, 1, 3, 4}},
      {"ÉtéÀ", {0, 3}},    // case properties of non-ASCII letters
      {"a½b", {0, 1, 2}},  // a numeric character that is no digit
      {"a\r\nb", {0}},     // line breaks are no separators
  };
  for (const auto& [candidate, starts] : cases) {
    const MatchText text(candidate);
    EXPECT_EQ(text.wordStarts, starts) << candidate;
    ASSERT_EQ(text.wordStart.size(), text.chars.size()) << candidate;
    for (std::size_t i = 0; i < text.wordStart.size(); ++i) {
      const bool listed = std::find(starts.begin(), starts.end(), i) != starts.end();
      EXPECT_EQ(text.wordStart[i], listed) << candidate << " at " << i;
    }
  }
}

TEST(FuzzyMatcherTest, QueryTextTrimsBlanksAndDropsInnerSpacesFromTheCompactForm) {
  const QueryText query(" \tGoo Gle\u00A0\t");
  EXPECT_EQ(query.raw, " \tGoo Gle\u00A0\t");
  EXPECT_EQ(query.chars, (std::vector<text::Char>{U'g', U'o', U'o', U' ', U'g', U'l', U'e'}));
  EXPECT_EQ(query.compact, (std::vector<text::Char>{U'g', U'o', U'o', U'g', U'l', U'e'}));
  EXPECT_FALSE(query.isEmpty());

  // Line breaks are not trimmed, so they take part in matching.
  const QueryText withBreak("ab\n");
  EXPECT_EQ(withBreak.chars.size(), 3u);
  EXPECT_FALSE(FuzzyMatcher::match(withBreak, MatchText("ab")).has_value());

  EXPECT_TRUE(QueryText("").isEmpty());
  EXPECT_TRUE(QueryText(" \t\u3000 ").isEmpty());
}

TEST(FuzzyMatcherTest, MatchTextKeepsTheCandidateAsGiven) {
  const MatchText text(" Safari ");
  EXPECT_EQ(text.original, " Safari ");
  EXPECT_EQ(text.chars, (std::vector<text::Char>{U' ', U's', U'a', U'f', U'a', U'r', U'i', U' '}));
  EXPECT_EQ(text.wordStarts, (Positions{1}));
  const std::optional<Match> found = FuzzyMatcher::match(QueryText("safari"), text);
  ASSERT_TRUE(found.has_value());
  EXPECT_NEAR(found->score, 0.8 + 0.08 * 6 / 8, kTolerance);
  EXPECT_EQ(found->indices, (Positions{1, 2, 3, 4, 5, 6}));
}

TEST(FuzzyMatcherTest, SubsequenceScoreStaysInItsBand) {
  const MatchText text("abcdefghijklmnopqrstuvwxyz");
  const std::vector<std::pair<Positions, double>> cases = {
      {{}, 0.0},
      {{0}, 0.4},                       // one character: adjacency counts nothing
      {{25}, 0.25 - 0.05 - 0.0},        // a late first character costs the full 0.05
      {{0, 1, 2}, 0.25 + 0.05 + 0.12},  // a run from a word start
      {{9, 25}, 0.25 - 0.05 - 0.05 * 15.0 / 26},
  };
  for (const auto& [indices, score] : cases) {
    const double s = FuzzyMatcher::subsequenceScore(indices, text);
    EXPECT_NEAR(s, score, kTolerance);
    if (!indices.empty()) {
      EXPECT_GE(s, 0.1);
      EXPECT_LE(s, 0.58);
    }
  }
}

}  // namespace
}  // namespace vesk
