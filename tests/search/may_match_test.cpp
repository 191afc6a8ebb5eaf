// mayMatch() lets a caller skip preparing a text; it may say yes to a text that then does
// not match, never no to one that does.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "search/byte_scan.hpp"
#include "search/fuzzy_matcher.hpp"

namespace vesk {
namespace {

TEST(MayMatchTest, TurnsAwayTextsThatLackTheQuery) {
  struct Case {
    const char* query;
    const char* candidate;
    bool may;
  };
  const std::vector<Case> cases = {
      {"vsc", "Visual Studio Code", true},
      {"VSC", "visual studio code", true},
      {"xyz", "Safari", false},
      {"fas", "Safari", false},           // out of order
      {"cafe", "Caf\u00E9", true},        // an accented letter stands for its base
      {"cafe", "Cafe\u0301", true},       // and so does a decomposed one
      {"cafe", "Caf\u00FC", false},       // but not for another letter
      {"k", "\u212A", true},              // the Kelvin sign folds to k
      {"strasse", "Stra\u00DFe", false},  // ß folds to one s
      {"strase", "Stra\u00DFe", true},
      {"x", "\u65E5\u672C\u8A9E", false},  // no scalar of these folds to an ASCII letter
      {"r", "caf\xE9 \xFF report", true},  // broken UTF-8 around ASCII
      {"q", "caf\xE9 \xFF report", false},
      {"\u00E9", "cafe", true},  // characters beyond ASCII are left to match()
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FuzzyMatcher::mayMatch(QueryText(c.query), c.candidate), c.may) << c.query << " in " << c.candidate;
  }
}

TEST(MayMatchTest, NeverTurnsAwayATextThatMatches) {
  const std::vector<std::string> pieces = {"a",      "b",      "k",      "s",       "A",      " ",
                                           "-",      "\u00E9", "\u00C9", "e\u0301", "\u212A", "\u00DF",
                                           "\uFB01", "\u0130", "\uFF21", "\xFF",    "\r\n",   "\U0001F1E9"};
  const std::vector<std::string> queryPieces = {"a", "b", "e", "f", "i", "k", "s", " ", "\u00E9", "\r\n"};
  std::mt19937 random(1231);
  int matched = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string candidate, typed;
    for (std::size_t n = random() % 10; n > 0; --n) candidate += pieces[random() % pieces.size()];
    for (std::size_t n = 1 + random() % 3; n > 0; --n) typed += queryPieces[random() % queryPieces.size()];
    const QueryText query(typed);
    if (!FuzzyMatcher::match(query, MatchText(candidate))) continue;
    ++matched;
    ASSERT_TRUE(FuzzyMatcher::mayMatch(query, candidate)) << "'" << typed << "' in '" << candidate << "'";
  }
  EXPECT_GT(matched, 1000);
}

// The scan mayMatch() runs on: the first byte at or after a place that is the letter in either
// case or beyond ASCII, found sixteen bytes at a time and by a last block that overlaps the
// bytes before it; the same as a plain loop for every length and starting place.
TEST(MayMatchTest, TheScanFindsWhatAPlainLoopFinds) {
  std::mt19937 random(77);
  const std::string pieces = "gGzZ.-/abc\xC3\xA9";
  for (int round = 0; round < 400; ++round) {
    std::string text;
    for (std::size_t n = random() % 70; n > 0; --n) text += random() % 4 == 0 ? pieces[random() % pieces.size()] : 'x';
    for (char c : {'g', 'z', '.'}) {
      const char other = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
      for (std::size_t from = 0; from <= text.size(); ++from) {
        std::size_t expected = from;
        while (expected < text.size() && text[expected] != c && text[expected] != other &&
               static_cast<unsigned char>(text[expected]) < 0x80)
          ++expected;
        ASSERT_EQ(matching::findFoldedOrBeyondAscii(text, from, c), expected)
            << "'" << c << "' from " << from << " in " << text;
      }
    }
  }
}

}  // namespace
}  // namespace vesk
