/*
 * Checks how the pane's selection and its list of collections change together, using plain values
 * without widgets or a model. The state holds ids, not positions, so a selection can outlive a
 * replaced list and may name something no longer there. The edits take both the state and the
 * list, and report with a bool when the selected or asked collection is missing.
 */
#include <gtest/gtest.h>

#include "settings/panes/snippets/expansion_status.hpp"
#include "settings/panes/snippets/snippets_pane_state.hpp"

namespace vesk {
namespace {

// The snippets are left at their defaults, so they all share one empty id until a test sets
// others.
SnippetCollection collection(const std::string& id, const std::string& name, std::size_t snippetCount = 0) {
  SnippetCollection c;
  c.id = id;
  c.name = name;
  c.snippets.resize(snippetCount);
  return c;
}

TEST(SnippetsPaneState, SelectedIndexIsTheFirstCollectionWithTheIdOrNothing) {
  const std::vector<SnippetCollection> collections = {collection("A", "One"), collection("B", "Two"),
                                                      collection("B", "Twin")};
  EXPECT_EQ(selectedCollectionIndex(collections, std::nullopt), std::nullopt);
  EXPECT_EQ(selectedCollectionIndex(collections, "gone"), std::nullopt);
  // Ids are compared exactly: "b" does not find "B", unlike the filter, which ignores case.
  EXPECT_EQ(selectedCollectionIndex(collections, "b"), std::nullopt);
  EXPECT_EQ(selectedCollectionIndex(collections, "B"), 1u);
}

TEST(SnippetsPane, StatusItemTestsThePermissionFirst) {
  struct Case {
    bool trusted, autoExpand, tap;
    std::string text;
  };
  // The order of the tests decides: without permission the other two flags do not count, even when
  // both are true. Next, expansion switched off wins over an installed tap, and only then does the
  // tap choose between "Expanding in all apps" and "Ready".
  const Case cases[] = {
      {false, false, false, "Needs an X11 session"}, {false, true, true, "Needs an X11 session"},
      {true, true, true, "Expanding in all apps"},   {true, true, false, "Ready"},
      {true, false, true, "Expansion is off"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(statusItem(c.trusted, c.autoExpand, c.tap).text, c.text) << c.trusted << c.autoExpand << c.tap;
  }
}

TEST(SnippetsPane, PlusAppendsANewCollectionAndSelectsIt) {
  std::vector<SnippetCollection> collections = {collection("A", "One")};
  // Starts with a snippet selected, since that id belongs to the collection being left and must be
  // cleared along with the change.
  SnippetsPaneState state{"A", "some-snippet", "", std::nullopt};
  addCollection(state, collections);
  ASSERT_EQ(collections.size(), 2u);
  EXPECT_EQ(collections[1].name, "New Collection");
  EXPECT_EQ(collections[1].prefix, ";");
  EXPECT_TRUE(collections[1].isEnabled);
  EXPECT_EQ(state.collectionID, collections[1].id);
  EXPECT_EQ(state.snippetID, std::nullopt);
}

TEST(SnippetsPane, DeleteAsksWithTheNameAndCount) {
  EXPECT_EQ(deleteQuestion(collection("W", "Work", 1)), "Delete \u201CWork\u201D and its 1 snippets?");
  EXPECT_EQ(deleteQuestion(collection("W", "Work", 0)), "Delete \u201CWork\u201D and its 0 snippets?");
}

TEST(SnippetsPane, DeleteRemovesTheAskedCollectionWhereverItNowIs) {
  // The list was replaced while the question was open: "Work" moved from the front to the back.
  std::vector<SnippetCollection> collections = {collection("H", "Home"), collection("W", "Work")};
  // The id is passed separately from the state, so the removal finds "Work" at position 1. The
  // first remaining collection then becomes the selected one, and the snippet id is dropped.
  SnippetsPaneState state{"W", "s", "", std::nullopt};
  EXPECT_TRUE(deleteCollection(state, collections, "W"));
  ASSERT_EQ(collections.size(), 1u);
  EXPECT_EQ(collections[0].id, "H");
  EXPECT_EQ(state.collectionID, "H");
  EXPECT_EQ(state.snippetID, std::nullopt);

  // Gone meanwhile: nothing happens.
  SnippetsPaneState before = state;
  EXPECT_FALSE(deleteCollection(state, collections, "W"));
  EXPECT_EQ(collections.size(), 1u);
  EXPECT_EQ(state, before);

  EXPECT_TRUE(deleteCollection(state, collections, "H"));
  EXPECT_TRUE(collections.empty());
  EXPECT_EQ(state.collectionID, std::nullopt);
}

TEST(SnippetsPane, ComingOnScreenSelectsTheFirstOnlyWhenNothingIsSelected) {
  const std::vector<SnippetCollection> collections = {collection("A", "One"), collection("B", "Two")};
  SnippetsPaneState state;
  selectFirstWhenNone(state, collections);
  EXPECT_EQ(state.collectionID, "A");
  // An id that matches no collection still counts as a selection, so it is kept and not replaced
  // by the first.
  state.collectionID = "gone";
  selectFirstWhenNone(state, collections);
  EXPECT_EQ(state.collectionID, "gone");
  SnippetsPaneState empty;
  selectFirstWhenNone(empty, {});
  EXPECT_EQ(empty.collectionID, std::nullopt);
}

TEST(SnippetList, PlusAndMinusWorkOnTheSelectedCollectionOnly) {
  std::vector<SnippetCollection> collections = {collection("A", "One"), collection("B", "Two", 3)};
  collections[1].snippets[0].id = "dup";
  collections[1].snippets[1].id = "dup";

  // With the selected collection missing, both edits must return false and leave even the filter
  // alone, so that a press without a target changes nothing.
  SnippetsPaneState none{"gone", "dup", "date", std::nullopt};
  EXPECT_FALSE(addSnippet(none, collections));
  EXPECT_FALSE(removeSelectedSnippet(none, collections));
  EXPECT_EQ(none, (SnippetsPaneState{"gone", "dup", "date", std::nullopt}));

  // Two snippets sharing the selected id both go; the other stays.
  SnippetsPaneState state{"B", "dup", "date", std::nullopt};
  // Removal goes by id, not by position: of the three snippets, the two named "dup" go and the one
  // with the empty id stays.
  EXPECT_TRUE(removeSelectedSnippet(state, collections));
  EXPECT_EQ(collections[1].snippets.size(), 1u);
  EXPECT_EQ(state.snippetID, std::nullopt);
  // Removing keeps the filter but adding clears it, because a new snippet named "New Snippet"
  // would not match "date" and would be hidden.
  EXPECT_EQ(state.filter, "date");

  EXPECT_TRUE(addSnippet(state, collections));
  ASSERT_EQ(collections[1].snippets.size(), 2u);
  const Snippet& added = collections[1].snippets.back();
  EXPECT_EQ(added.name, "New Snippet");
  EXPECT_EQ(added.keyword, "");
  EXPECT_EQ(added.content, "");
  EXPECT_TRUE(added.isEnabled && added.autoExpands);
  EXPECT_FALSE(added.createdByAgent || added.pendingReview);
  EXPECT_EQ(state.snippetID, added.id);
  EXPECT_EQ(state.filter, "");
  // The other collection comes first in the list, so this would catch an edit that went to the
  // front instead of to the selected "B".
  EXPECT_TRUE(collections[0].snippets.empty());
}

}  // namespace
}  // namespace vesk
