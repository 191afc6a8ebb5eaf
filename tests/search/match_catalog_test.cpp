#include "search/match_catalog.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace vesk {
namespace {

// Texts of each kind the catalog lays out differently: ASCII, beyond ASCII, empty, CR LF
// (ASCII bytes, yet one character beyond ASCII), broken UTF-8 and long.
const std::vector<std::string> kTexts = {
    "Visual Studio Code",
    "Café Résumé",
    "",
    "a\r\nb",
    "caf\xE9 \xFF report.txt",
    "e\u0301lan \U0001F1E9\U0001F1EA",
    std::string(300, 'z') + " tail",
};

void expectSameView(const MatchView& actual, const MatchText& expected) {
  const MatchView view = expected.view();
  EXPECT_EQ(actual.bytes, view.bytes) << expected.original;
  EXPECT_EQ(actual.charSet, view.charSet) << expected.original;
  EXPECT_EQ(actual.startMask, view.startMask) << expected.original;
  EXPECT_EQ(std::vector<std::uint32_t>(actual.wordStarts.begin(), actual.wordStarts.end()), expected.wordStarts)
      << expected.original;
  ASSERT_EQ(actual.chars == nullptr, view.chars == nullptr) << expected.original;
  if (actual.chars != nullptr) {
    EXPECT_EQ(std::vector<text::Char>(actual.chars, actual.chars + actual.size()), expected.chars) << expected.original;
  }
}

TEST(MatchCatalogTest, HoldsWhatMatchTextPrepares) {
  MatchCatalog catalog;
  for (const std::string& text : kTexts) catalog.add(text);
  ASSERT_EQ(catalog.size(), kTexts.size());
  for (std::size_t i = 0; i < kTexts.size(); ++i) expectSameView(catalog[i], MatchText(kTexts[i]));
  EXPECT_EQ(MatchText("a\r\nb").view().chars == nullptr, false) << "CR LF is one character beyond ASCII";

  // Copies of prepared views, as catalogs built from other catalogs take them.
  MatchCatalog copied;
  for (std::size_t i = 0; i < catalog.size(); ++i) EXPECT_EQ(copied.add(catalog[i]), i);
  EXPECT_EQ(copied, catalog);

  for (const char* typed : {"vsc", "cafe", "report", "elan", "z tail", "b"}) {
    const QueryText query(typed);
    for (std::size_t i = 0; i < kTexts.size(); ++i)
      EXPECT_EQ(FuzzyMatcher::match(query, catalog[i]), FuzzyMatcher::match(query, MatchText(kTexts[i])))
          << "'" << typed << "' in '" << kTexts[i] << "'";
  }
}

TEST(MatchCatalogTest, TextIsFoldedAsQueriesAre) {
  // Stray bytes, accented, decomposed and wide letters fold the same on both sides.
  for (const char* text : {"caf\xE9 \xFF report", "Caf\u00C9 \u00DF", "e\u0301lan", "\uFF21\u212A"}) {
    MatchCatalog catalog;
    catalog.add(text);
    const std::optional<Match> found = FuzzyMatcher::match(QueryText(text), catalog[0]);
    ASSERT_TRUE(found.has_value()) << text;
    EXPECT_EQ(found->score, 1.0) << text;
  }
}

TEST(MatchCatalogTest, ClearingForgetsEveryCandidate) {
  MatchCatalog catalog;
  catalog.add("first");
  catalog.clear();
  EXPECT_TRUE(catalog.empty());
  EXPECT_EQ(catalog.add("second"), 0u);
  expectSameView(catalog[0], MatchText("second"));
}

// A catalog keeps the word starts of texts of up to 128 characters as masks alone: around
// the 64- and 128-character edges, and for queries longer than the masks, its candidates
// give the word starts, matches and scores of the texts prepared alone.
TEST(MatchCatalogTest, TextsNearTheEdgesOfTheMasksMatchAsPreparedAlone) {
  const std::vector<std::string> pieces = {"a", "b", "B", " ", "-", "/", "1", "é", "e\u0301", "\u65E5", "\r\n"};
  std::mt19937 random(64128);
  auto randomText = [&](std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += pieces[random() % pieces.size()];
    return text;
  };
  std::vector<std::string> texts;
  for (std::size_t length : {0, 1, 63, 64, 65, 127, 128, 129, 200})
    for (int copies = 0; copies < 20; ++copies) texts.push_back(randomText(length));
  MatchCatalog catalog;
  for (const std::string& text : texts) catalog.add(text);

  for (int round = 0; round < 200; ++round) {
    const QueryText query(randomText(round % 10 == 0 ? 130 + random() % 20 : 1 + random() % 4));
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const MatchText alone(texts[i]);
      if (round == 0) {
        ASSERT_NO_FATAL_FAILURE(expectSameView(catalog[i], alone));
      }
      const std::optional<Match> expected = FuzzyMatcher::match(query, alone);
      ASSERT_EQ(FuzzyMatcher::match(query, catalog[i]), expected) << "'" << query.raw << "' in '" << texts[i] << "'";
      const std::optional<double> score = FuzzyMatcher::score(query, catalog[i]);
      ASSERT_EQ(score.has_value(), expected.has_value()) << "'" << query.raw << "' in '" << texts[i] << "'";
      if (score) {
        ASSERT_EQ(*score, expected->score) << "'" << query.raw << "' in '" << texts[i] << "'";
      }
    }
  }
}

}  // namespace
}  // namespace vesk
