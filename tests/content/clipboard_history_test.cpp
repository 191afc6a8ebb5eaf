/*
 * Checks the clipboard list's ordering, merging and eviction rules on hand-built entries whose
 * ages count back from a fixed moment, so results never depend on the clock. Entries go in through
 * the constructor, which sorts, or by assigning or decoding the item list, which leaves their
 * order alone; several tests rely on that difference. Each operation is then judged twice: by the
 * entries it hands back as removed, in order, and by the ids left in the list. Tests that need the
 * same start again copy a const history, since the operations change the list in place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/clipboard_history.hpp"
#include "foundation/json_read.hpp"

namespace vesk {
namespace {

constexpr double kNow = 1740821400;  // 2025-03-01T09:30:00Z
constexpr double kDay = 24 * 3600;

// Age is subtracted from kNow, so a larger value means an older entry and a negative one a copy
// made after kNow: -20 gives kNow + 20. Image file and both source fields stay empty.
ClipboardItem entry(std::string id, std::string text, double secondsAgo, bool pinned = false,
                    ClipboardKind kind = ClipboardKind::text) {
  return ClipboardItem{std::move(id), kind, std::move(text), {}, {}, {}, Date{kNow - secondsAgo}, pinned};
}

// Reduces a list to its ids, so one comparison checks both membership and order.
std::vector<std::string> ids(const std::vector<ClipboardItem>& items) {
  std::vector<std::string> out;
  for (const auto& item : items) out.push_back(item.id);
  return out;
}

using Ids = std::vector<std::string>;

// The sort must be stable: tieA and tieB share a date, and tieA stays ahead only because it came
// first in the input. Pinned entries rank first whatever their age, so pinOld at 900 s precedes
// new at 10 s.
TEST(ClipboardHistory, InitSortsPinnedFirstThenNewestFirstStably) {
  ClipboardHistory history({entry("old", "a", 300), entry("pinOld", "b", 900, true), entry("tieA", "c", 100),
                            entry("new", "d", 10), entry("pinNew", "e", 50, true), entry("tieB", "f", 100)});
  EXPECT_EQ(ids(history.items), (Ids{"pinNew", "pinOld", "new", "tieA", "tieB", "old"}));
}

// A copy whose text is already listed is folded into the stored entry: date, text and source come
// from the copy, id and pinned flag from the entry. That is why none of the fresh ids shows up in
// the results.
TEST(ClipboardHistory, ReCopiedTextMovesToTheFrontKeepingIdAndPinnedFlag) {
  ClipboardHistory history({entry("pin", "pinned text", 500, true), entry("pin2", "other pinned", 100, true),
                            entry("a", "alpha", 200), entry("b", "beta", 300)});

  auto copy = entry("fresh-1", "beta", 0);
  copy.sourceApp = "Terminal";
  EXPECT_TRUE(history.add(copy, 200).empty());
  EXPECT_EQ(ids(history.items), (Ids{"pin2", "pin", "b", "a"}));
  // Two pinned entries occupy indexes 0 and 1, so index 2 is the top unpinned place, the furthest
  // up that a re-copied unpinned text can get.
  const auto merged = history.items[2];
  EXPECT_EQ(merged.date, Date{kNow});
  EXPECT_EQ(merged.sourceApp, "Terminal");
  EXPECT_FALSE(merged.pinned);

  // Re-copying a pinned text reorders only the pinned block: its date goes from 500 s ago to kNow,
  // which passes pin2 at 100 s.
  history.add(entry("fresh-2", "pinned text", 0), 200);
  EXPECT_EQ(ids(history.items), (Ids{"pin", "pin2", "b", "a"}));
  EXPECT_TRUE(history.items[0].pinned);
  EXPECT_EQ(history.items[0].date, Date{kNow});

  // The negated counter gives ages 0, -1 and -2, so the copies are dated kNow, kNow + 1 and kNow +
  // 2, and alpha ends up later than beta at kNow.
  for (int i = 0; i < 3; ++i) history.add(entry("again-" + std::to_string(i), "alpha", -i), 200);
  EXPECT_EQ(ids(history.items), (Ids{"pin", "pin2", "a", "b"})) << "the same text twice never grows the list";
}

TEST(ClipboardHistory, DuplicatesCompareByCanonicalEquivalenceAndNeverInvolveImages) {
  ClipboardHistory history(
      {entry("nfc", "caf\u00E9", 100), entry("img", "Image 10×10", 50, false, ClipboardKind::image)});

  // A precomposed é and an e followed by a combining acute differ in bytes but are canonically
  // equivalent, so this merges into nfc and replaces its text.
  history.add(entry("nfd", "cafe\u0301", 0), 200);
  EXPECT_EQ(ids(history.items), (Ids{"nfc", "img"}));
  EXPECT_EQ(history.items[0].text, "cafe\u0301") << "the new text is kept as copied";

  // Both additions repeat the text of img, yet each becomes an entry of its own: an image neither
  // merges with another image nor absorbs a text that reads the same.
  history.add(entry("img2", "Image 10×10", -10, false, ClipboardKind::image), 200);
  history.add(entry("txt", "Image 10×10", -20), 200);
  EXPECT_EQ(ids(history.items), (Ids{"txt", "img2", "nfc", "img"}));
  history.add(entry("txt2", "Cafe\u0301", -30), 200);
  EXPECT_EQ(history.items.size(), 5u) << "case still matters";

  // Stored decomposed, copied composed; marks in another order are the same text too.
  history = ClipboardHistory({entry("nfd", "Cafe\u0301 x\u0300", 100), entry("marks", "q\u0323\u0307", 200)});
  // Same two words in the other order, so new1 is a separate entry, while new2 merges into nfd and
  // new3 into marks. All three copies carry the date kNow, which means the order checked below
  // rests on how ties are broken, not on dates.
  history.add(entry("new1", "x\u0300 Caf\u00E9", 0), 200);
  history.add(entry("new2", "Caf\u00E9 x\u0300", 0), 200);
  history.add(entry("new3", "q\u0307\u0323", 0), 200);
  EXPECT_EQ(ids(history.items), (Ids{"marks", "nfd", "new1"})) << "the last re-copy is on top";
}

TEST(ClipboardHistory, AddEvictsTheOldestUnpinnedBeyondTheLimit) {
  ClipboardHistory history({entry("pin", "p", 1000, true), entry("u1", "one", 100), entry("u2", "two", 200)});
  // The limit counts unpinned entries only. With u0 there are three against a limit of 2, so u2,
  // the oldest at 200 s, goes, and the even older pin stays.
  auto evicted = history.add(entry("u0", "zero", 0), 2);
  EXPECT_EQ(ids(evicted), (Ids{"u2"}));
  EXPECT_EQ(ids(history.items), (Ids{"pin", "u0", "u1"}));

  // The limit was lowered: all the surplus goes at once, newest first.
  history = ClipboardHistory({entry("a", "a", 10), entry("b", "b", 20), entry("c", "c", 30), entry("d", "d", 40),
                              entry("pin", "p", 50, true)});
  evicted = history.add(entry("n", "n", 0), 1);
  EXPECT_EQ(ids(evicted), (Ids{"a", "b", "c", "d"}));
  EXPECT_EQ(ids(history.items), (Ids{"pin", "n"}));
}

TEST(ClipboardHistory, TrimKeepsPinnedEntriesAndTheFirstUnpinnedOnes) {
  const ClipboardHistory start({entry("pin1", "p1", 5, true), entry("a", "a", 10), entry("b", "b", 20),
                                entry("pin2", "p2", 90, true), entry("c", "c", 30)});
  struct Case {
    std::int64_t limit;
    Ids removed, kept;
  };
  // Limits above, below and at zero, plus a negative one, which behaves like 0: it drops the
  // unpinned entries and spares the pinned ones.
  const Case cases[] = {
      {5, {}, {"pin1", "pin2", "a", "b", "c"}},
      {2, {"c"}, {"pin1", "pin2", "a", "b"}},
      {0, {"a", "b", "c"}, {"pin1", "pin2"}},
      {-3, {"a", "b", "c"}, {"pin1", "pin2"}},
  };
  for (const auto& c : cases) {
    auto history = start;
    EXPECT_EQ(ids(history.trim(c.limit)), c.removed) << "limit " << c.limit;
    EXPECT_EQ(ids(history.items), c.kept) << "limit " << c.limit;
  }

  // Trimming keeps whatever order it finds.
  ClipboardHistory unsorted;
  // Assigned directly to avoid the constructor's sort. Trimming goes by position, not date: old is
  // the first unpinned entry and fills the limit of 1, so the more recent new is removed.
  unsorted.items = {entry("old", "o", 100), entry("pin", "p", 1, true), entry("new", "n", 1)};
  EXPECT_EQ(ids(unsorted.trim(1)), (Ids{"new"}));
  EXPECT_EQ(ids(unsorted.items), (Ids{"old", "pin"}));
}

// Retention is 30 days by default and the boundary is inclusive: edge, exactly 30 days old,
// survives expiry, while expired, one second older, does not. In the first run edge then falls to
// the limit of 2, which is why it is returned last.
TEST(ClipboardHistory, PruneExpiresByFixedDaysThenTrims) {
  const ClipboardHistory start({entry("pinOld", "p", 90 * kDay, true), entry("fresh1", "f1", 60),
                                entry("fresh2", "f2", 120), entry("edge", "e", 30 * kDay),
                                entry("expired", "x", 30 * kDay + 1), entry("ancient", "y", 400 * kDay)});
  ClipboardSettings settings;
  settings.maxItems = 2;

  auto history = start;
  auto removed = history.prune(settings, Date{kNow});
  EXPECT_EQ(ids(removed), (Ids{"expired", "ancient", "edge"})) << "expired first, then trimmed";
  EXPECT_EQ(ids(history.items), (Ids{"pinOld", "fresh1", "fresh2"}));

  // Pinned entries now age like the others, so pinOld at 90 days expires. The limit of 200 keeps
  // trimming out of the result, leaving list order alone.
  settings.keepPinnedForever = false;
  settings.maxItems = 200;
  history = start;
  removed = history.prune(settings, Date{kNow});
  EXPECT_EQ(ids(removed), (Ids{"pinOld", "expired", "ancient"}));
  EXPECT_EQ(ids(history.items), (Ids{"fresh1", "fresh2", "edge"}));

  // Switched-off recording and images play no part.
  settings.enabled = false;
  settings.includeImages = false;
  settings.retentionDays = 1;
  history = start;
  EXPECT_EQ(ids(history.prune(settings, Date{kNow})), (Ids{"pinOld", "edge", "expired", "ancient"}));
}

TEST(ClipboardHistory, PruneRemovesExactlyTheExpiredEntriesWhenIdsRepeat) {
  // A hand-edited file may repeat an id; only the old entry may go, never the pinned one.
  auto history = json::parse(R"({"items":[
      {"id":"SAME","kind":"text","text":"keep me","date":"2025-03-01T09:00:00Z","pinned":true},
      {"id":"SAME","kind":"image","text":"old shot","imageFile":"old.png","date":"2024-01-01T00:00:00Z","pinned":false}
    ]})")
                     .get<ClipboardHistory>();
  // Under default settings only the 2024 entry is past 30 days. The ids are equal, so the checks
  // tell the two apart by image file and text.
  auto removed = history.prune(ClipboardSettings{}, Date{kNow});
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].imageFile, "old.png");
  ASSERT_EQ(history.items.size(), 1u);
  EXPECT_EQ(history.items[0].text, "keep me");
}

TEST(ClipboardHistory, SetPinnedSortsOnlyWhenTheIdExists) {
  ClipboardHistory history;
  // Assigned unsorted, so that an unchanged order after the unknown id proves no sort took place.
  history.items = {entry("old", "o", 300), entry("pin", "p", 200, true), entry("new", "n", 100),
                   entry("mid", "m", 150)};
  history.setPinned("nobody", true);
  EXPECT_EQ(ids(history.items), (Ids{"old", "pin", "new", "mid"})) << "untouched and unsorted";

  history.setPinned("new", true);
  EXPECT_EQ(ids(history.items), (Ids{"new", "pin", "mid", "old"}));
  EXPECT_TRUE(history.item("new")->pinned);

  // Unpinning sorts again by date: pin at 200 s lands between mid at 150 s and old at 300 s.
  history.setPinned("pin", false);
  EXPECT_EQ(ids(history.items), (Ids{"new", "mid", "pin", "old"}));
}

TEST(ClipboardHistory, RemoveAndItemFindTheFirstEntryWithTheId) {
  ClipboardHistory history;
  history.items = {entry("a", "first", 10), entry("b", "b", 20), entry("a", "second", 30)};
  EXPECT_EQ(history.item("a")->text, "first");
  EXPECT_EQ(history.item("zzz"), std::nullopt);

  EXPECT_EQ(history.remove("zzz"), std::nullopt);
  EXPECT_EQ(history.items.size(), 3u);
  // Only the first match goes, and the second entry with that id then becomes the one a lookup
  // finds.
  EXPECT_EQ(history.remove("a")->text, "first");
  EXPECT_EQ(ids(history.items), (Ids{"b", "a"}));
  EXPECT_EQ(history.item("a")->text, "second");
}

TEST(ClipboardHistory, ClearRemovesAllOrOnlyUnpinnedEntriesInListOrder) {
  const ClipboardHistory start({entry("p", "p", 100, true), entry("a", "a", 10), entry("b", "b", 20)});
  auto history = start;
  EXPECT_EQ(ids(history.clear(true)), (Ids{"a", "b"}));
  EXPECT_EQ(ids(history.items), (Ids{"p"}));
  EXPECT_TRUE(history.clear(true).empty()) << "only pinned entries left";
  EXPECT_EQ(ids(history.items), (Ids{"p"}));

  history = start;
  EXPECT_EQ(ids(history.clear(false)), (Ids{"p", "a", "b"}));
  EXPECT_TRUE(history.items.empty());
}

TEST(ClipboardHistory, DecodingKeepsTheStoredOrderUntilSomethingSorts) {
  const auto document = json::parse(R"({"items":[
      {"id":"old","kind":"text","text":"o","date":"2025-01-01T00:00:00Z","pinned":false},
      {"id":"new","kind":"code","text":"git log","date":"2025-03-01T00:00:00Z","pinned":false}
    ]})");
  auto history = document.get<ClipboardHistory>();
  EXPECT_EQ(ids(history.items), (Ids{"old", "new"}));
  EXPECT_EQ(json(history), document) << "written back as read";

  // The same items passed through the constructor come out sorted, unlike the decoded list.
  EXPECT_EQ(ids(ClipboardHistory(history.items).items), (Ids{"new", "old"}));
  // Adding sorts the whole list too. The new entry is dated ten years back, so it ends up last
  // rather than on top.
  history.add(entry("x", "x", 10 * 365 * kDay), 200);
  EXPECT_EQ(ids(history.items), (Ids{"new", "old", "x"}));
}

// One bad entry fails the whole document instead of being skipped; an empty item array is valid
// and equals a default history.
TEST(ClipboardHistory, RejectsFilesWithoutItemsOrWithABrokenEntry) {
  for (const char* text :
       {R"({})", R"({"items":null})", R"({"items":{}})", R"([])",
        R"({"items":[{"id":"a","kind":"rich","text":"t","date":"2025-01-01T00:00:00Z","pinned":false}]})",
        R"({"items":[{"id":"a","kind":"text","text":"t","pinned":false}]})"}) {
    EXPECT_THROW(json::parse(text).get<ClipboardHistory>(), DecodeError) << text;
  }
  EXPECT_EQ(json::parse(R"({"items":[]})").get<ClipboardHistory>(), ClipboardHistory{});
}

}  // namespace
}  // namespace vesk
