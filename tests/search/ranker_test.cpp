/*
 * Checks how a Ranker turns a typed query and indexed items into an ordered, cut list of results.
 * The first tests pin down the score of a single item: match score plus kind bonus plus weighted
 * learned boost, or no value when the item does not qualify. The next ones cover the static steps
 * on finished results: comparing, sorting and merging. The last ones join both halves by comparing
 * ranked() with scoring each item through score() and sorting the outcome, on small random
 * catalogs and on one of 40,000 items.
 */
#include "search/ranker.hpp"

#include <algorithm>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vesk {
namespace {

// Scores are sums of decimal fractions such as 0.94 + 0.08, which doubles hold only approximately,
// so they are compared within this distance.
constexpr double kTolerance = 1e-12;
using Indices = std::vector<std::uint32_t>;

// The default kind, application, carries a bonus of 0.08; tests that want the bare match score
// pass ItemKind::file, whose bonus is 0.
IndexedItem indexed(std::string id, std::string title, ItemKind kind = ItemKind::application,
                    std::vector<std::string> keywords = {}) {
  SearchItem item;
  item.id = std::move(id);
  item.title = std::move(title);
  item.kind = kind;
  item.keywords = std::move(keywords);
  return IndexedItem(std::move(item));
}

// Puts the given score into both score fields, with no boost and no highlight, so the sorting and
// merging tests can choose scores without running a match.
RankedResult result(std::string id, std::string title, double score) {
  return RankedResult{indexed(std::move(id), std::move(title)).item, score, score, 0, {}};
}

std::vector<std::string> ids(const std::vector<RankedResult>& results) {
  std::vector<std::string> out;
  for (const auto& r : results) out.push_back(r.item.id);
  return out;
}

// The first number weights the learned boost within the score; the second is the match score below
// which an item is listed only with the help of a learned boost.
const Ranker kRanker{0.9, 0.2};

TEST(RankerTest, ScoresTheTitleMatchPlusTheKindBonus) {
  auto safari = kRanker.score(indexed("app:safari", "Safari"), QueryText("saf"), {});
  ASSERT_TRUE(safari.has_value());
  EXPECT_NEAR(safari->score, 1.02, kTolerance);
  EXPECT_NEAR(safari->matchScore, 0.94, kTolerance);
  EXPECT_EQ(safari->learnedBoost, 0);
  // The parentheses around the braced list are needed: the preprocessor would otherwise split the
  // macro's arguments at its commas.
  EXPECT_EQ(safari->highlight, (Indices{0, 1, 2}));
  EXPECT_EQ(safari->item.id, "app:safari");

  EXPECT_FALSE(kRanker.score(indexed("app:safari", "Safari"), QueryText("xyz"), {}).has_value());
  EXPECT_FALSE(kRanker.score(indexed("app:safari", "Safari"), QueryText("  "), {}).has_value());
}

TEST(RankerTest, EveryKindHasItsBonus) {
  struct Case {
    ItemKind kind;
    double bonus;
  };
  const std::vector<Case> cases = {
      {ItemKind::application, 0.08},   {ItemKind::systemSetting, 0.05},
      {ItemKind::folder, 0.02},        {ItemKind::file, 0},
      {ItemKind::calculator, 0},       {ItemKind::webSearch, 0},
      {ItemKind::systemCommand, 0.05}, {ItemKind::workflow, 0.05},
      {ItemKind::snippet, 0.03},       {ItemKind::clipboard, 0},
      {ItemKind::action, 0},
  };
  // A kind added to kAllItemKinds without a row above fails here.
  ASSERT_EQ(cases.size(), kAllItemKinds.size());
  for (const auto& c : cases) {
    // The query equals the title apart from case, so the match score is 1.0 and the rest is the
    // bonus: a folder gets 1.02.
    auto scored = kRanker.score(indexed("x", "Safari", c.kind), QueryText("safari"), {});
    ASSERT_TRUE(scored.has_value());
    EXPECT_NEAR(scored->score, 1.0 + c.bonus, kTolerance) << rawValue(c.kind);
  }
}

TEST(RankerTest, AKeywordMatchReplacesOnlyAWeakerTitleMatch) {
  // The keyword is exactly the query: 1.0 × 0.95 beats the title's prefix match of 0.94.
  auto byKeyword =
      kRanker.score(indexed("app:safari", "Safari", ItemKind::application, {"web", "saf"}), QueryText("saf"), {});
  ASSERT_TRUE(byKeyword.has_value());
  EXPECT_NEAR(byKeyword->matchScore, 0.95, kTolerance);
  EXPECT_NEAR(byKeyword->score, 0.95 + 0.08, kTolerance);
  // The highlight holds positions in the title, so a match won by a keyword has none to give.
  EXPECT_TRUE(byKeyword->highlight.empty());

  // Acronyms over all 7 word starts of the keyword (0.78 × 0.95) and over 7 of the title's
  // 20 (0.72 + 0.06 × 7/20) both score 0.741: the title match stays.
  auto title = indexed("t", "a b c d e f g h i j k l m n o p q r s t", ItemKind::file, {"a b c d e f g"});
  QueryText query("abcdefg");
  // Compared exactly, not within the tolerance: only if both doubles are identical does the case
  // below test a true tie. A difference in the last bit would decide the winner by rounding.
  ASSERT_EQ(FuzzyMatcher::match(query, title.titleText)->score,
            FuzzyMatcher::match(query, title.keywordTexts[0])->score * 0.95);
  auto tie = kRanker.score(title, query, {});
  ASSERT_TRUE(tie.has_value());
  EXPECT_NEAR(tie->matchScore, 0.741, kTolerance);
  // Letters and spaces alternate in the title, so the seven word starts sit at even positions. A
  // highlight at all shows that the title won.
  EXPECT_EQ(tie->highlight, (Indices{0, 2, 4, 6, 8, 10, 12}));

  // Only keywords match: the best of them counts, with no highlight.
  auto keywordsOnly = kRanker.score(indexed("s", "Preferences", ItemKind::systemSetting, {"settings", "setup"}),
                                    QueryText("setup"), {});
  // "settings" has no u and cannot match "setup", so the score comes from the second keyword: 1.0
  // × 0.95.
  ASSERT_TRUE(keywordsOnly.has_value());
  EXPECT_NEAR(keywordsOnly->matchScore, 0.95, kTolerance);
  EXPECT_TRUE(keywordsOnly->highlight.empty());
}

TEST(RankerTest, ALearnedBoostRescuesAWeakMatchButNeverANonMatch) {
  // "xz" is only a subsequence of the title: 0.25, less 0.05 for the late start and 0.025
  // for the gap.
  auto weak = indexed("f:weak", "aaaaaaaaxaaaaaaaaaaz", ItemKind::file);
  QueryText query("xz");
  EXPECT_FALSE(kRanker.score(weak, query, {}).has_value());
  // Neither a boost of zero under the item's own id nor a positive one under another id lifts the
  // match score of 0.175 over the limit of 0.2.
  EXPECT_FALSE(kRanker.score(weak, query, {{"f:weak", 0.0}, {"f:other", 0.5}}).has_value());

  // The rescued score is 0.175 + 0.009 = 0.184, still below 0.2: the limit applies to the match
  // score, and a positive boost waives it instead of having to fill the gap.
  auto rescued = kRanker.score(weak, query, {{"f:weak", 0.01}});
  ASSERT_TRUE(rescued.has_value());
  EXPECT_NEAR(rescued->matchScore, 0.175, kTolerance);
  EXPECT_NEAR(rescued->learnedBoost, 0.01, kTolerance);
  EXPECT_NEAR(rescued->score, 0.175 + 0.9 * 0.01, kTolerance);

  // The title has no q, so there is no match to rescue, however large the boost.
  EXPECT_FALSE(kRanker.score(weak, QueryText("qq"), {{"f:weak", 0.9}}).has_value());

  // A stricter or looser ranker moves the line.
  EXPECT_TRUE((Ranker{0.9, 0.1}).score(weak, query, {}).has_value());
}

TEST(RankerTest, OneFreshPickRaisesTheScoreByItsWeightedBoost) {
  KnowledgeBase knowledge;
  knowledge.record("saf", "app:safari", Date::fromSeconds(1'000'000));
  // Asked at the moment of the pick and for the same text, so no time has passed that could change
  // the boost. The map is keyed by item id, as score() expects.
  auto boosts = knowledge.boosts("saf", Date::fromSeconds(1'000'000));
  auto learned = kRanker.score(indexed("app:safari", "Safari"), QueryText("saf"), boosts);
  ASSERT_TRUE(learned.has_value());
  EXPECT_NEAR(learned->learnedBoost, 0.28346868942621073, kTolerance);
  EXPECT_NEAR(learned->score, 1.02 + 0.9 * 0.28346868942621073, kTolerance);
  // The same sum in rounded form: 0.9 × 0.2835 is about 0.2551, within 0.001 of 0.255.
  EXPECT_NEAR(learned->score - 1.02, 0.255, 1e-3);
}

TEST(RankerTest, ResultOrderGoesByScoreThenTitleThenId) {
  struct Case {
    RankedResult first;
    RankedResult second;
  };
  // Each row isolates one step of the order. In the second, for example, both the title text
  // ("notep" before "notes") and the id would put Notepad first, so only the length of 5 against 7
  // characters explains the result.
  const std::vector<Case> cases = {
      {result("b", "Zzzzzzzzzz", 0.9), result("a", "A", 0.8)},      // higher score
      {result("z", "Notes", 0.8), result("a", "Notepad", 0.8)},     // shorter title
      {result("z", "Cafe\u0301", 0.8), result("a", "Cafes", 0.8)},  // counted in characters
      {result("z", "Mail", 0.8), result("a", "Maps", 0.8)},         // title text
      {result("z", "apple", 0.8), result("a", "Zebra", 0.8)},       // lowercased
      {result("z", "\u00C9a", 0.8), result("a", "e\u0301b", 0.8)},  // canonically normalised
      {result("a", "Notes", 0.8), result("b", "notes", 0.8)},       // same lowercased title: id
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first.item.title + " / " + c.second.item.title);
    EXPECT_TRUE(Ranker::areInIncreasingOrder(c.first, c.second));
    EXPECT_FALSE(Ranker::areInIncreasingOrder(c.second, c.first));
    // The pair is handed over in the wrong order, so leaving the input untouched would not pass.
    EXPECT_EQ(ids(Ranker::sorted({c.second, c.first}, 2)), ids({c.first, c.second}));
  }
  // A result must not come before itself: the standard sorts require a strict order and are
  // undefined without one.
  auto same = result("a", "Notes", 0.8);
  EXPECT_FALSE(Ranker::areInIncreasingOrder(same, same));
}

TEST(RankerTest, SortingKeepsResultsOfOneIdInTheirOrderAndCuts) {
  auto first = result("x", "Notes", 0.5);
  auto second = result("x", "Notes", 0.5);
  // The subtitle plays no part in the order but does in equality, so the two tied results can be
  // told apart after sorting.
  second.item.subtitle = "second";
  // The scores give Beta 0.9, the two Notes 0.5 and Alpha 0.1; the limit of 3 drops Alpha.
  auto sorted = Ranker::sorted({result("a", "Alpha", 0.1), first, result("b", "Beta", 0.9), second}, 3);
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0].item.id, "b");
  EXPECT_EQ(sorted[1], first);
  EXPECT_EQ(sorted[2], second);

  EXPECT_TRUE(Ranker::sorted({first}, 0).empty());
  EXPECT_TRUE(Ranker::sorted({first}, -1).empty());
  EXPECT_EQ(Ranker::sorted({first}, 10).size(), 1u);
}

TEST(RankerTest, MergingKeepsOneResultPerIdTheFirstUnlessOutscored) {
  auto a = result("x", "Safari", 0.8);
  // Marks this result, so that the merge with the otherwise identical one shows which of the two
  // was kept.
  a.highlight = {0};
  auto equal = result("x", "Safari", 0.8);
  auto higher = result("x", "Safari", 0.9);

  EXPECT_EQ(Ranker::merge({{a}, {equal}}, 10), (std::vector<RankedResult>{a}));
  EXPECT_EQ(Ranker::merge({{a}, {higher}}, 10), (std::vector<RankedResult>{higher}));
  // Repeated ids are also reduced within a single list, and the later 0.8 does not displace the
  // 0.9 already found.
  EXPECT_EQ(Ranker::merge({{a, higher, equal}}, 10), (std::vector<RankedResult>{higher}));

  // The lists are ordered together, not one after the other: m 0.95, x 0.9, n 0.5, of which the
  // limit of 2 keeps the first two.
  auto merged = Ranker::merge({{result("n", "Notes", 0.5), a}, {result("m", "Mail", 0.95), higher}}, 2);
  EXPECT_EQ(ids(merged), (std::vector<std::string>{"m", "x"}));

  EXPECT_TRUE(Ranker::merge({{a}}, 0).empty());
  EXPECT_TRUE(Ranker::merge({{a}}, -3).empty());
  EXPECT_TRUE(Ranker::merge({}, 5).empty());
}

TEST(RankerTest, RankingListsTheBestMatchesUpToTheLimit) {
  std::vector<IndexedItem> catalog = {
      indexed("file:notes", "Notes.txt", ItemKind::file),
      indexed("app:notes", "Notes"),
      indexed("app:safari", "Safari"),
      indexed("app:notepad", "Notepad"),
  };
  QueryText query("note");
  EXPECT_EQ(ids(kRanker.ranked(catalog, query, {}, 10)),
            (std::vector<std::string>{"app:notes", "app:notepad", "file:notes"}));
  // The boost adds 0.9 × 0.5 = 0.45 and lifts the file from last to first, so boosts must count
  // before the list is cut to one.
  EXPECT_EQ(ids(kRanker.ranked(catalog, query, {{"file:notes", 0.5}}, 1)), (std::vector<std::string>{"file:notes"}));

  EXPECT_TRUE(kRanker.ranked(catalog, query, {}, 0).empty());
  EXPECT_TRUE(kRanker.ranked(catalog, QueryText(" "), {{"app:notes", 0.9}}, 10).empty());
}

// Ranking the items, as a list and as a catalog, lists what scoring every item on its own and
// sorting the results would, for each typed text and limit; cut to a limit, sorting lists the
// beginning of the whole order.
void expectRankedAsEveryResultSorted(const std::vector<IndexedItem>& items, const LearnedBoosts& boosts,
                                     std::initializer_list<const char*> typedTexts, std::initializer_list<int> limits) {
  const ItemCatalog catalog(items);
  for (const char* typed : typedTexts) {
    const QueryText query(typed);
    std::vector<RankedResult> everyResult;
    for (const IndexedItem& item : items) {
      if (auto result = kRanker.score(item, query, boosts)) everyResult.push_back(*result);
    }
    std::vector<RankedResult> wholeOrder = everyResult;
    // The sort must be stable: items may repeat an id, and results equal in score, title and id
    // have to stay in item order for the comparison to hold.
    std::stable_sort(wholeOrder.begin(), wholeOrder.end(), Ranker::areInIncreasingOrder);
    for (int limit : limits) {
      const std::vector<RankedResult> expected = Ranker::sorted(everyResult, limit);
      // The smaller of limit and size keeps the end iterator inside the list when the limit
      // exceeds it. The limits given must not be negative, or the range would end before it
      // begins.
      ASSERT_EQ(expected,
                std::vector<RankedResult>(wholeOrder.begin(),
                                          wholeOrder.begin() + std::min<std::ptrdiff_t>(limit, std::ssize(wholeOrder))))
          << typed;
      ASSERT_EQ(kRanker.ranked(items, query, boosts, limit), expected) << typed;
      ASSERT_EQ(kRanker.ranked(catalog, query, boosts, limit), expected) << typed;
    }
  }
}

// Ranking scores every item and builds only the listed results, highlights included; that
// must list exactly what building every result and sorting them would, over catalogs with ties,
// keywords that outscore titles, learned boosts and both kinds of catalog.
TEST(RankerTest, RankingListsWhatScoringEveryItemAndSortingWould) {
  const std::vector<std::string> words = {"note", "Notes", "pad", "safari", "Nota", "tab", "é", "x"};
  // The fixed seed makes repeated runs of one build see the same catalogs, so a failing round can
  // be run again.
  std::mt19937 random(4242);
  for (int round = 0; round < 200; ++round) {
    std::vector<IndexedItem> items;
    LearnedBoosts boosts;
    for (int i = 0; i < 30; ++i) {
      // Few words, joined with or without a space, make equal titles likely, and with them the
      // ties this test is after.
      std::string title = words[random() % words.size()] + (random() % 2 ? " " : "") + words[random() % words.size()];
      std::vector<std::string> keywords;
      for (std::size_t k = random() % 3; k > 0; --k) keywords.push_back(words[random() % words.size()]);
      const std::string id = "item:" + std::to_string(random() % 25);  // some ids repeat
      items.push_back(indexed(id, title, static_cast<ItemKind>(random() % 3), keywords));
      // About one item in five sets a boost of 0, 0.1, 0.2 or 0.3; zero is included because an
      // entry without effect must not change the list.
      if (random() % 5 == 0) boosts[id] = 0.1 * static_cast<double>(random() % 4);
    }
    SCOPED_TRACE("round " + std::to_string(round));
    // A failed ASSERT in the helper returns only from the helper; this wrapper ends the test at
    // the first failing round.
    ASSERT_NO_FATAL_FAILURE(
        expectRankedAsEveryResultSorted(items, boosts, {"n", "no", "nt", "pad", "sfr", "e", "tab x"}, {1, 5, 100}));
  }
}

// A catalog large enough is scored in shares side by side: still exactly what scoring every
// item in turn and sorting would list, ties and learned boosts included.
TEST(RankerTest, RankingALargeCatalogInSharesListsWhatOnePassWould) {
  const std::vector<std::string> words = {"note", "Notes", "pad", "safari", "Nota", "tab", "é", "x"};
  std::mt19937 random(8192);
  std::vector<IndexedItem> items;
  LearnedBoosts boosts;
  for (int i = 0; i < 40'000; ++i) {
    const std::string id = "item:" + std::to_string(i);
    // Two of eight words give 64 titles, so about 625 items share each one. Many ties therefore
    // fall on different shares and are settled by id, which is unique here.
    items.push_back(indexed(id, words[random() % words.size()] + " " + words[random() % words.size()],
                            static_cast<ItemKind>(random() % 3)));
    if (random() % 50 == 0) boosts[id] = 0.1 * static_cast<double>(random() % 4);
  }
  expectRankedAsEveryResultSorted(items, boosts, {"n", "nt", "sfr", "tab x"}, {1, 9, 100});
}

}  // namespace
}  // namespace vesk
