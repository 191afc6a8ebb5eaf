// The best rows of a catalog are the same whether one processor scores every candidate or
// several score a share each and their best rows are merged: random catalogs of sizes that
// make one, a few and many shares, random queries and limits, against a plain pass that
// scores every candidate and sorts them all.
#include "search/best_matches.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace vesk {
namespace {

std::string randomText(std::mt19937& random, std::size_t longest) {
  // Few letters, so that many candidates match and many scores tie.
  static const std::vector<std::string> pieces = {"a", "b", "c", "A", " ", "/", "_", "1", "é", "e\u0301"};
  std::string text;
  for (std::size_t i = random() % (longest + 1); i > 0; --i) text += pieces[random() % pieces.size()];
  return text;
}

std::vector<ScoredCandidate> everyCandidateSorted(const QueryText& query, const MatchCatalog& catalog,
                                                  std::size_t limit) {
  std::vector<ScoredCandidate> rows;
  for (std::size_t i = 0; i < catalog.size(); ++i)
    if (auto score = FuzzyMatcher::score(query, catalog[i])) rows.push_back({*score, static_cast<std::uint32_t>(i)});
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
  rows.resize(std::min(limit, rows.size()));
  return rows;
}

TEST(BestMatchesTest, SharesMergedGiveTheRowsOfOnePass) {
  std::mt19937 random(20261214);
  for (std::size_t size : {std::size_t{0}, std::size_t{5}, kLeastCandidatesPerShare - 1,
                           3 * kLeastCandidatesPerShare + 17, 9 * kLeastCandidatesPerShare}) {
    MatchCatalog catalog;
    for (std::size_t i = 0; i < size; ++i) catalog.add(randomText(random, 12));
    for (int round = 0; round < 6; ++round) {
      const QueryText query(randomText(random, 3));
      for (std::size_t limit : {std::size_t{1}, std::size_t{9}, std::size_t{500}, size + 1}) {
        SCOPED_TRACE("'" + query.raw + "', " + std::to_string(size) + " candidates, limit " + std::to_string(limit));
        const std::vector<ScoredCandidate> expected = everyCandidateSorted(query, catalog, query.isEmpty() ? 0 : limit);
        for (std::size_t processors : {1, 3, 8})
          ASSERT_EQ(bestMatches(query, catalog, limit, processors), expected) << processors;
      }
    }
  }
}

// Scoring against a floor skips the tiers that cannot beat it; what it keeps must be exactly
// what the full score keeps. Texts from a few characters to beyond the masks' 128, floors at
// every tier's edges and at the candidate's own score.
TEST(BestMatchesTest, ScoringAboveAFloorKeepsWhatTheFullScoreKeeps) {
  std::mt19937 random(5813);
  const double floors[] = {-std::numeric_limits<double>::infinity(),
                           0.1,
                           0.58,
                           0.6,
                           0.62,
                           0.67,
                           0.7,
                           0.72,
                           0.78,
                           0.8,
                           0.85,
                           0.88,
                           0.9,
                           0.98,
                           1.0};
  for (int round = 0; round < 3000; ++round) {
    const MatchText text(randomText(random, round % 3 == 0 ? 160 : 40));
    const QueryText query(randomText(random, 4));
    const std::optional<double> full = FuzzyMatcher::score(query, text.view());
    std::vector<double> tried(std::begin(floors), std::end(floors));
    if (full) {
      tried.push_back(*full);
      tried.push_back(std::nextafter(*full, 0.0));
    }
    for (double floor : tried) {
      const double expected = full && *full > floor ? *full : kNoScore;
      ASSERT_EQ(FuzzyMatcher::scoreAbove(query, text.view(), floor), expected)
          << "'" << query.raw << "' in '" << text.original << "' above " << floor;
    }
  }
}

TEST(BestMatchesTest, NothingForAnEmptyQueryOrNoRows) {
  MatchCatalog catalog;
  catalog.add("abc");
  EXPECT_TRUE(bestMatches(QueryText(" "), catalog, 9).empty());
  EXPECT_TRUE(bestMatches(QueryText("a"), catalog, 0).empty());
  EXPECT_EQ(bestMatches(QueryText("a"), catalog, 9).size(), 1u);
}

}  // namespace
}  // namespace vesk
