/*
 * Checks the data that searching is built on. Item kinds must convert to their texts and back,
 * with unknown texts rejected. SearchItem must compare and hash by each of its fields, and
 * IndexedItem must prepare title and keywords for matching without altering them. The positions a
 * match reports depend on that last point.
 */
#include "search/search_item.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <unordered_set>

#include "search/indexed_item.hpp"
#include "search/item_kind.hpp"

namespace vesk {
namespace {

TEST(ItemKindTest, RawValuesRoundTripInDeclarationOrder) {
  const std::vector<std::string_view> names = {"application", "systemSetting", "folder",        "file",
                                               "calculator",  "webSearch",     "systemCommand", "workflow",
                                               "snippet",     "clipboard",     "action"};
  ASSERT_EQ(kAllItemKinds.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The position in the list equals the numeric value, so a kind inserted in the middle shifts
    // all that follow and must be inserted in the names above at the same place.
    EXPECT_EQ(static_cast<std::size_t>(kAllItemKinds[i]), i);
    EXPECT_EQ(rawValue(kAllItemKinds[i]), names[i]);
    EXPECT_EQ(itemKindFromRawValue(names[i]), kAllItemKinds[i]);
  }
}

TEST(ItemKindTest, UnknownTextsAreNoKind) {
  // The comparison is exact: other case, a trailing space, another spelling and a plural are each
  // refused.
  for (std::string_view text : {"Application", "", "application ", "web_search", "files"}) {
    EXPECT_FALSE(itemKindFromRawValue(text).has_value()) << "'" << text << "'";
  }
}

// The values are chosen so that each change in the next test makes a real difference: path is
// absent, for instance, and the two keywords differ, so swapping them shows.
SearchItem sample() {
  return SearchItem{.id = "cmd:lock",
                    .title = "Lock Screen",
                    .subtitle = "System command",
                    .kind = ItemKind::systemCommand,
                    .path = std::nullopt,
                    .argument = "lock",
                    .keywords = {"lock", "screen"},
                    .autocomplete = std::nullopt,
                    .symbolName = "lock",
                    .isValid = true};
}

TEST(SearchItemTest, EveryFieldTakesPartInEqualityAndHash) {
  // Each entry changes one field of a new copy of the sample. A field added to SearchItem needs an
  // entry here, or leaving it out of equality or hash goes unnoticed.
  const std::vector<std::function<void(SearchItem&)>> changes = {
      [](SearchItem& i) { i.id = "cmd:sleep"; },
      [](SearchItem& i) { i.title = "Lock"; },
      [](SearchItem& i) { i.subtitle = ""; },
      [](SearchItem& i) { i.kind = ItemKind::action; },
      [](SearchItem& i) { i.path = ""; },  // present but empty differs from absent
      [](SearchItem& i) { i.argument.reset(); },
      [](SearchItem& i) {
        i.keywords = {"screen", "lock"};
      },
      [](SearchItem& i) { i.keywords.emplace_back(); },
      [](SearchItem& i) { i.autocomplete = "lock"; },
      [](SearchItem& i) { i.symbolName = "lock.fill"; },
      [](SearchItem& i) { i.isValid = false; },
  };
  const SearchItem base = sample();
  EXPECT_EQ(sample(), base);
  EXPECT_EQ(hashValue(sample()), hashValue(base));
  std::unordered_set<std::size_t> hashes = {hashValue(base)};
  for (std::size_t i = 0; i < changes.size(); ++i) {
    SearchItem changed = base;
    changes[i](changed);
    EXPECT_NE(changed, base) << "change " << i;
    hashes.insert(std::hash<SearchItem>{}(changed));
  }
  // Eleven changes and the base make twelve different hashes. A field missing from the hash would
  // repeat the base's value and leave the set smaller.
  EXPECT_EQ(hashes.size(), changes.size() + 1);
}

TEST(IndexedItemTest, PreparesTitleAndEveryKeywordAsStored) {
  SearchItem item = sample();
  item.title = " Lock Screen ";
  item.keywords = {"Lock", "", "Lock"};
  const IndexedItem indexed(item);

  EXPECT_EQ(indexed.item, item);
  EXPECT_EQ(indexed.titleText, MatchText(" Lock Screen "));
  // 1 + 4 + 1 + 6 + 1 characters: the outer spaces are kept. Trimming them would shift each
  // highlighted position by one.
  EXPECT_EQ(indexed.titleText.chars.size(), 13u);
  // Empty and repeated keywords keep their places, so each prepared text has the same index as its
  // keyword.
  ASSERT_EQ(indexed.keywordTexts.size(), 3u);
  EXPECT_EQ(indexed.keywordTexts[0], MatchText("Lock"));
  EXPECT_TRUE(indexed.keywordTexts[1].chars.empty());
  EXPECT_EQ(indexed.keywordTexts[2], indexed.keywordTexts[0]);

  // The empty keyword never matches; positions refer to the title as stored.
  EXPECT_FALSE(FuzzyMatcher::match(QueryText("l"), indexed.keywordTexts[1]).has_value());
  const std::optional<Match> found = FuzzyMatcher::match(QueryText("screen"), indexed.titleText);
  ASSERT_TRUE(found.has_value());
  // The leading space is position 0, Lock covers 1 to 4 and the inner space is 5, so Screen starts
  // at 6.
  EXPECT_EQ(found->indices, (std::vector<std::uint32_t>{6, 7, 8, 9, 10, 11}));

  item.keywords.clear();
  EXPECT_TRUE(IndexedItem(item).keywordTexts.empty());
}

}  // namespace
}  // namespace vesk
