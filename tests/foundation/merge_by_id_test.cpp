/*
 * Covers a three-way merge of lists whose records are matched by id, not by position. Comparing
 * each side with the base tells who changed, added or deleted a record. A deletion holds only if
 * the other side left the record as it was, so an edit outlives a deletion. The result keeps our
 * order, and records that only their side still has come after it.
 */
#include "foundation/merge_by_id.hpp"

#include <gtest/gtest.h>

namespace vesk {
namespace {

struct Record {
  std::string id;
  std::string text;
  // Compares the text as well as the id, so a record with the right id but the wrong side's text
  // fails.
  bool operator==(const Record&) const = default;
};

using List = std::vector<Record>;

struct MergeCase {
  const char* what;
  List base, ours, theirs, expected;
};

TEST(MergeById, EachSideOfEveryRecord) {
  const List base = {{"a", "1"}, {"b", "1"}};
  const MergeCase cases[] = {
      {"nobody changed anything", base, base, base, base},
      {"changed by us", base, {{"a", "2"}, {"b", "1"}}, base, {{"a", "2"}, {"b", "1"}}},
      {"changed by them", base, base, {{"a", "1"}, {"b", "3"}}, {{"a", "1"}, {"b", "3"}}},
      {"changed by both keeps ours",
       base,
       {{"a", "2"}, {"b", "1"}},
       {{"a", "3"}, {"b", "1"}},
       {{"a", "2"}, {"b", "1"}}},
      {"each changed another record",
       base,
       {{"a", "2"}, {"b", "1"}},
       {{"a", "1"}, {"b", "3"}},
       {{"a", "2"}, {"b", "3"}}},
      {"added by us", base, {{"a", "1"}, {"b", "1"}, {"c", "1"}}, base, {{"a", "1"}, {"b", "1"}, {"c", "1"}}},
      {"added by them comes after ours",
       base,
       {{"a", "1"}, {"b", "1"}, {"c", "1"}},
       {{"d", "1"}, {"a", "1"}, {"b", "1"}},
       {{"a", "1"}, {"b", "1"}, {"c", "1"}, {"d", "1"}}},
      {"deleted by us, unchanged by them", base, {{"b", "1"}}, base, {{"b", "1"}}},
      {"deleted by them, unchanged by us", base, base, {{"a", "1"}}, {{"a", "1"}}},
      {"deleted by us, changed by them", base, {{"b", "1"}}, {{"a", "4"}, {"b", "1"}}, {{"b", "1"}, {"a", "4"}}},
      {"deleted by them, changed by us", base, {{"a", "1"}, {"b", "5"}}, {{"a", "1"}}, {{"a", "1"}, {"b", "5"}}},
      {"deleted by both", base, {{"a", "1"}}, {{"a", "1"}}, {{"a", "1"}}},
      {"an empty base takes everything", {}, {{"a", "1"}}, {{"b", "1"}}, {{"a", "1"}, {"b", "1"}}},
  };
  // No record merge is passed here, so where both sides changed "a", to 2 and to 3, ours stays.
  for (const auto& c : cases) EXPECT_EQ(mergeById(c.base, c.ours, c.theirs), c.expected) << c.what;
}

TEST(MergeById, RecordsChangedOnBothSidesGoThroughTheRecordMerge) {
  // Joining the texts shows when the function ran: "a" changed on both sides and becomes "2+3",
  // while "b" changed only on ours and stays "2" instead of "2+1".
  RecordMerge<Record> join = [](const Record&, const Record& ours, const Record& theirs) {
    return Record{ours.id, ours.text + "+" + theirs.text};
  };
  List base = {{"a", "1"}, {"b", "1"}};
  List ours = {{"a", "2"}, {"b", "2"}};
  List theirs = {{"a", "3"}, {"b", "1"}};
  EXPECT_EQ(mergeById(base, ours, theirs, join), (List{{"a", "2+3"}, {"b", "2"}}));
}

}  // namespace
}  // namespace vesk
