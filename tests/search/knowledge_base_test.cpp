/*
 * Tests the store of learned picks, which remembers how often and how recently an item was chosen
 * for a typed text. Recording adds to a count that halves every thirty days. Boosts weigh those
 * counts by how a stored key relates to the typed one and squeeze the sum below 1, while usage is
 * the plain decayed sum over the keys. The time is passed in with each call that needs it, so
 * decay can be checked by arithmetic. The last two tests compare the quick lookups with full
 * passes on random data.
 */
#include "search/knowledge_base.hpp"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace vesk {
namespace {

constexpr double kTolerance = 1e-12;
constexpr double kDay = 86'400;
const Date kNow = Date::fromSeconds(1'700'000'000);

// The expected curve from a weighted sum to a boost. It rises steeply at first and levels off
// below 1: a sum of 1 gives about 0.283 and 2 gives about 0.487.
double boostOf(double sum) { return 1 - std::exp(-sum / 3); }

TEST(KnowledgeBaseTest, QueryKeysAreTrimmedAndFoldedWithInnerSpacesKept) {
  struct Case {
    std::string query;
    std::string key;
  };
  // Outer blanks go, while case and accents are folded. Inner spaces stay as typed, so "go ogle"
  // and "go  ogle" are different keys, and a blank query ends as the empty key.
  const std::vector<Case> cases = {
      {"Safari", "safari"},
      {" safari ", "safari"},
      {"SAFARI", "safari"},
      {"Go  Ogle", "go  ogle"},
      {"\tÉcole ", "ecole"},
      {"   ", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(KnowledgeBase::queryKey(c.query), c.key) << '"' << c.query << '"';
}

TEST(KnowledgeBaseTest, PicksAddUpAndFadeWithAHalfLifeOfThirtyDays) {
  KnowledgeBase base;
  base.record("Safari", "app:safari", kNow);
  base.record(" safari ", "app:safari", kNow);
  base.record("SAFARI", "app:safari", kNow);
  auto entry = base.snapshot().entries.at("safari").at("app:safari");
  EXPECT_NEAR(entry.count, 3.0, kTolerance);
  EXPECT_EQ(entry.lastUsed, kNow);

  // One half-life later the stored 3 has decayed to 1.5, and the new pick makes it 2.5. The entry
  // keeps just this sum and the date of the last pick, not the single picks.
  Date later = kNow.adding(30 * kDay);
  base.record("safari", "app:safari", later);
  entry = base.snapshot().entries.at("safari").at("app:safari");
  EXPECT_NEAR(entry.count, 2.5, kTolerance);
  EXPECT_EQ(entry.lastUsed, later);
  EXPECT_EQ(base.snapshot().entries.size(), 1u);
}

TEST(KnowledgeBaseTest, ABlankQueryRecordsNothingAndBoostsNothing) {
  KnowledgeBase base;
  base.record("   ", "app:safari", kNow);
  base.record("", "app:safari", kNow);
  // A pick that is ignored must not ask for a save either.
  EXPECT_FALSE(base.isDirty());
  EXPECT_TRUE(base.snapshot().entries.empty());

  base.record("saf", "app:safari", kNow);
  // The empty key begins every stored key, so without a check of its own a blank query would be
  // related to "saf" and boost it.
  EXPECT_TRUE(base.boosts(" \t ", kNow).empty());
}

TEST(KnowledgeBaseTest, BoostsGrowWithPicksAndFadeWithAge) {
  KnowledgeBase base;
  base.record("safari", "once", kNow);
  base.record("safari", "twice", kNow);
  base.record("safari", "twice", kNow);
  base.record("safari", "old", kNow.adding(-30 * kDay));

  auto boosts = base.boosts("Safari", kNow);
  ASSERT_EQ(boosts.size(), 3u);
  EXPECT_NEAR(boosts.at("once"), 0.28346868942621073, kTolerance);
  EXPECT_NEAR(boosts.at("twice"), boostOf(2), kTolerance);
  EXPECT_NEAR(boosts.at("old"), boostOf(0.5), kTolerance);
  // These rounded numbers are written out so that the curve is also checked without going through
  // boostOf.
  EXPECT_NEAR(boosts.at("twice"), 0.487, 1e-3);
  EXPECT_NEAR(boosts.at("old"), 0.154, 1e-3);
}

// An exact key weighs 1.0, a stored key that begins the typed one 0.6, and one that the typed text
// begins 0.5. The weighted counts are added before the curve is applied: for "safari" the item
// picked under both keys has 0.6 + 1.0 = 1.6, a boost of about 0.413.
TEST(KnowledgeBaseTest, RelatedQueriesCountWithTheirWeight) {
  KnowledgeBase base;
  base.record("saf", "short", kNow);
  base.record("safari", "long", kNow);
  base.record("saf", "both", kNow);
  base.record("safari", "both", kNow);

  struct Case {
    std::string typed;
    double shortSum;  // 0: no boost for the item
    double longSum;
    double bothSum;
  };
  const std::vector<Case> cases = {
      {"safari", 0.6, 1.0, 1.6},      // typed more than "saf", exactly "safari"
      {"sa", 0.5, 0.5, 1.0},          // typed less than both
      {"saf", 1.0, 0.5, 1.5},         // exactly "saf", less than "safari"
      {"safari pro", 0.6, 0.6, 1.2},  // typed more than both
      {"fari", 0, 0, 0},              // related to neither
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    auto boosts = base.boosts(c.typed, kNow);
    for (auto [id, sum] : {std::pair{"short", c.shortSum}, {"long", c.longSum}, {"both", c.bothSum}}) {
      if (sum == 0) {
        // An unrelated item must be absent from the map, not present with a boost of 0.
        EXPECT_FALSE(boosts.contains(id)) << id;
      } else {
        ASSERT_TRUE(boosts.contains(id)) << id;
        EXPECT_NEAR(boosts.at(id), boostOf(sum), kTolerance) << id;
      }
    }
  }
}

TEST(KnowledgeBaseTest, KeysAreComparedByWholeCharacters) {
  KnowledgeBase base;
  base.record("\U0001F468", "man", kNow);                     // 👨
  base.record("\U0001F468\u200D\U0001F469", "family", kNow);  // 👨‍👩, one character
  // The single man is a prefix of the family in bytes and in code points, but not in whole
  // characters, so neither key relates to the other.
  EXPECT_FALSE(base.boosts("\U0001F468\u200D\U0001F469", kNow).contains("man"));
  EXPECT_FALSE(base.boosts("\U0001F468", kNow).contains("family"));
  EXPECT_TRUE(base.boosts("\U0001F468 x", kNow).contains("man"));
}

TEST(KnowledgeBaseTest, AFutureLastUsedCountsInFullWithoutGrowing) {
  KnowledgeBase::Snapshot snapshot;
  // A date ahead of the clock can come from a saved file. Ten days of negative age would turn 2
  // into about 2.52 if the decay formula ran backwards, so the factor has to stop at 1.
  snapshot.entries["notes"]["app:notes"] = {2, kNow.adding(10 * kDay)};
  KnowledgeBase base(snapshot);

  EXPECT_NEAR(base.usage(kNow).at("app:notes"), 2.0, kTolerance);
  EXPECT_NEAR(base.boosts("notes", kNow).at("app:notes"), boostOf(2), kTolerance);

  base.record("notes", "app:notes", kNow);
  auto entry = base.snapshot().entries.at("notes").at("app:notes");
  EXPECT_NEAR(entry.count, 3.0, kTolerance);
  // The date moves back to the time of the pick instead of staying in the future.
  EXPECT_EQ(entry.lastUsed, kNow);
}

TEST(KnowledgeBaseTest, UsageSumsDecayedCountsOverAllQueriesWithoutWeights) {
  KnowledgeBase base;
  // Worth 0.5 after one half-life; with the fresh pick under "browser" the item comes to 1.5,
  // whatever query is being typed.
  base.record("saf", "app:safari", kNow.adding(-30 * kDay));
  base.record("browser", "app:safari", kNow);
  base.record("notes", "app:notes", kNow);
  base.record("notes", "app:notes", kNow);

  auto usage = base.usage(kNow);
  ASSERT_EQ(usage.size(), 2u);
  EXPECT_NEAR(usage.at("app:safari"), 1.5, kTolerance);
  EXPECT_NEAR(usage.at("app:notes"), 2.0, kTolerance);
}

TEST(KnowledgeBaseTest, TheFourThousandAndFirstQueryPrunesTheLeastRecentlyUsedKeys) {
  KnowledgeBase::Snapshot snapshot;
  for (int i = 0; i < 3998; ++i) {
    // The loop and the key without items give 3999 keys, so the next new key reaches the limit of
    // 4000 and the one after it passes it.
    auto& items = snapshot.entries["query " + std::to_string(i)];
    items["item"] = {1, kNow.adding(i)};
    items["older item"] = {1, kNow.adding(i - 100'000)};  // the latest use of a key decides
  }
  snapshot.entries["no picks"] = {};  // a key without items counts as the oldest of all
  KnowledgeBase base(snapshot);

  base.record("query 3998", "item", kNow.adding(3998));
  EXPECT_EQ(base.snapshot().entries.size(), 4000u);  // at the limit nothing goes yet

  // The 4001st key cuts the store down to 3600, so 401 go: "no picks" and "query 0" to "query
  // 399". The spare room means that the next new keys need no pruning.
  base.record("newest", "item", kNow.adding(10'000));
  auto kept = base.snapshot().entries;
  EXPECT_EQ(kept.size(), 3600u);
  EXPECT_FALSE(kept.contains("no picks"));
  for (int i = 0; i < 400; ++i) EXPECT_FALSE(kept.contains("query " + std::to_string(i))) << i;
  for (int i = 400; i < 3999; ++i) ASSERT_TRUE(kept.contains("query " + std::to_string(i))) << i;
  EXPECT_TRUE(kept.contains("newest"));
}

TEST(KnowledgeBaseTest, ForgettingAnItemRemovesQueriesLeftEmpty) {
  KnowledgeBase base;
  base.record("saf", "app:safari", kNow);
  base.record("browser", "app:safari", kNow);
  base.record("browser", "app:firefox", kNow);
  base.markSaved();

  // "saf" held nothing but this item, so its key goes as well; "browser" keeps its other item.
  base.forget("app:safari");
  EXPECT_TRUE(base.isDirty());
  auto entries = base.snapshot().entries;
  EXPECT_FALSE(entries.contains("saf"));
  ASSERT_TRUE(entries.contains("browser"));
  EXPECT_EQ(entries.at("browser").size(), 1u);
  EXPECT_TRUE(entries.at("browser").contains("app:firefox"));
  EXPECT_TRUE(base.boosts("saf", kNow).empty());

  base.markSaved();
  base.forget("app:never-picked");
  // Forgetting marks the store as changed even when the item was not in it and the entries stay
  // the same.
  EXPECT_TRUE(base.isDirty());
  EXPECT_EQ(base.snapshot().entries, entries);
}

TEST(KnowledgeBaseTest, DirtyFollowsChangesAndSavesOnly) {
  KnowledgeBase::Snapshot snapshot;
  snapshot.entries["saf"]["app:safari"] = {1, kNow};
  KnowledgeBase base(snapshot);
  // Loaded entries are already in the file, so they are no reason to save.
  EXPECT_FALSE(base.isDirty());
  EXPECT_EQ(base.snapshot(), snapshot);

  base.boosts("saf", kNow);
  base.usage(kNow);
  EXPECT_FALSE(base.isDirty());

  base.record("saf", "app:safari", kNow);
  EXPECT_TRUE(base.isDirty());
  base.markSaved();
  EXPECT_FALSE(base.isDirty());

  base.reset();
  // An emptied store has to be saved too, or the old entries would return at the next load.
  EXPECT_TRUE(base.isDirty());
  EXPECT_TRUE(base.snapshot().entries.empty());
  EXPECT_TRUE(base.usage(kNow).empty());
}

TEST(KnowledgeBaseTest, PicksFromManyThreadsAreAllCounted) {
  KnowledgeBase base;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&base, t] {
      for (int i = 0; i < 500; ++i) {
        base.record("safari", "app:safari", kNow);
        base.record("thread " + std::to_string(t), "app:safari", kNow);
        // Reads run between the writes, so that the threads also meet while one is reading.
        base.boosts("saf", kNow);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  auto entries = base.snapshot().entries;
  // Four threads with 500 picks each. They share one date, so nothing decays and a lost update
  // would show as a count below 2000.
  EXPECT_NEAR(entries.at("safari").at("app:safari").count, 2000, kTolerance);
  EXPECT_EQ(entries.size(), 5u);
}

// The boosts as a pass over every stored key would give them: each key weighed by how it
// relates to the typed one, whole characters compared, keys taken in the order of their
// characters (then their texts) so that sums add up in the same order.
LearnedBoosts boostsOverEveryKey(const KnowledgeBase::Snapshot& snapshot, std::string_view query, Date now) {
  const std::vector<text::Char> typed = text::chars(KnowledgeBase::queryKey(query));
  // Needed here as well, since an empty text would count as a prefix of every key below.
  if (typed.empty()) return {};
  std::vector<std::tuple<std::vector<text::Char>, std::string>> keys;
  for (const auto& [key, items] : snapshot.entries) keys.emplace_back(text::chars(key), key);
  // Adding doubles in another order can change the last bit, and the caller compares the results
  // exactly.
  std::sort(keys.begin(), keys.end());
  LearnedBoosts sums;
  for (const auto& [stored, key] : keys) {
    double weight = 0;
    // Equality is tested first because equal keys are also prefixes of one another and would get
    // the wrong weight.
    if (stored == typed) {
      weight = 1.0;
    } else if (text::hasPrefix(typed, stored)) {
      weight = 0.6;
    } else if (text::hasPrefix(stored, typed)) {
      weight = 0.5;
    }
    if (weight == 0) continue;
    for (const auto& [id, entry] : snapshot.entries.at(key)) sums[id] += weight * entry.decayedCount(now);
  }
  // Runs after the keys have been added up: the curve is not linear, so applying it key by key
  // would give a different result.
  for (auto& [id, sum] : sums) sum = 1 - std::exp(-sum / 3);
  return sums;
}

TEST(KnowledgeBaseTest, BoostsReadOnlyRelatedKeysYetEqualAPassOverEveryKey) {
  // Short texts over few characters, so that keys often begin one another: letters in both
  // cases, a composed and a decomposed accent, a two-scalar emoji that is one character, the
  // man alone, and spaces inside.
  static const std::vector<std::string> pieces = {"a", "b", "B", "c", " ", "é", "é", "e", "👨‍👩", "👨"};
  std::mt19937 random(20261214);
  auto randomText = [&](std::size_t longest) {
    std::string text;
    for (std::size_t i = random() % (longest + 1); i > 0; --i) text += pieces[random() % pieces.size()];
    return text;
  };
  for (int round = 0; round < 20; ++round) {
    // Keys as a file may hold them (unfolded, decomposed, blank) beside keys picks add.
    KnowledgeBase::Snapshot stored;
    for (int i = 0; i < 30; ++i)
      stored.entries[randomText(4)]["item " + std::to_string(random() % 12)] = {1.0 + random() % 5,
                                                                                kNow.adding(-kDay * (random() % 90))};
    KnowledgeBase base(stored);
    for (int i = 0; i < 60; ++i)
      base.record(randomText(5), "item " + std::to_string(random() % 12), kNow.adding(-kDay * (random() % 90)));

    // Taken once, after the last pick; the lookups below do not change the entries.
    const KnowledgeBase::Snapshot all = base.snapshot();
    for (int i = 0; i < 60; ++i) {
      const std::string typed = randomText(5);
      // An exact comparison of doubles: the quick lookup must find the same keys and also add them
      // in the same order.
      ASSERT_EQ(base.boosts(typed, kNow), boostsOverEveryKey(all, typed, kNow))
          << "round " << round << ", '" << typed << "'";
    }
  }
}

// One item's usage is read on every keystroke from an index of the item's picks; it must
// equal the sum over every key after any change (a pick, a forgotten item, pruning, a reset).
TEST(KnowledgeBaseTest, OneItemsUsageEqualsTheSumOverEveryKeyAfterEveryChange) {
  std::mt19937 random(1412);
  KnowledgeBase::Snapshot stored;
  for (int i = 0; i < 40; ++i)
    stored.entries["key " + std::to_string(random() % 25)]["item " + std::to_string(random() % 8)] = {
        1.0 + random() % 5, kNow.adding(-kDay * (random() % 90))};
  KnowledgeBase base(stored);
  // Compares the lookup for one item with the full sum, bit for bit. An item missing from the full
  // map must read as 0. The name of the last change goes into the message, since a stale index
  // shows up only after the change that failed to update it.
  auto expectSame = [&](const std::string& after) {
    const ItemUsage all = base.usage(kNow);
    for (int item = 0; item < 9; ++item) {  // "item 8" is never picked
      const std::string id = "item " + std::to_string(item);
      const auto found = all.find(id);
      ASSERT_EQ(base.usage(id, kNow), found == all.end() ? 0.0 : found->second) << id << " after " << after;
    }
  };
  expectSame("loading");
  for (int step = 0; step < 200; ++step) {
    // Forgets an item at steps 36, 73, 110, 147 and 184, with picks in between, so that forgotten
    // items are picked again.
    if (step % 37 == 36) {
      base.forget("item " + std::to_string(random() % 8));
      expectSame("forgetting");
    } else {
      base.record("key " + std::to_string(random() % 30), "item " + std::to_string(random() % 8),
                  kNow.adding(-kDay * (random() % 90)));
      expectSame("a pick");
    }
  }
  // One key more than the limit, so pruning must happen whatever the steps above left behind.
  // Later keys get older dates, which makes newly added ones the first to go. The -1.0 turns the
  // unsigned key into a double before it is negated.
  for (std::size_t key = 0; key <= KnowledgeBase::kMaximumQueryKeys; ++key)
    base.record("many " + std::to_string(key), "item " + std::to_string(key % 8), kNow.adding(-1.0 * key));
  expectSame("pruning");
  base.reset();
  expectSame("a reset");
  // Checked on its own, because expectSame would also pass if both readings still held the old
  // counts.
  EXPECT_EQ(base.usage("item 1", kNow), 0.0);
}

}  // namespace
}  // namespace vesk
