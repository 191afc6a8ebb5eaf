// The file searcher over the real index of a folder made for each test, and over the fake
// index where the real one cannot produce the case.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "app/file_search/file_tree_fixture.hpp"
#include "platform/testing/fake_file_metadata_search.hpp"

namespace vesk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

using FileSearcherTree = FileTreeTest;

// The third argument of write is an age, so the smallest comes first: 1, 3, then 5. "Deport.txt"
// is the newest of all at 0.5 but is missing from the results, because "rep" is not at the start
// of its word.
TEST_F(FileSearcherTree, FindsByWordStartNewestFirstWithTheFoundItemsFields) {
  write("Work/Quarterly Report.pdf", "", 5);
  write("Work/report-draft.txt", "", 1);
  write("Work/Deport.txt", "", 0.5);
  folder("Reports", 3);
  startIndex();

  const std::vector<SearchItem> items = find("rep");
  EXPECT_THAT(titles(items), ElementsAre("report-draft.txt", "Reports", "Quarterly Report.pdf"));
  SearchItem expected;
  expected.id = path("Work/report-draft.txt");
  expected.title = "report-draft.txt";
  expected.subtitle = "~/Work";
  expected.kind = ItemKind::file;
  expected.path = path("Work/report-draft.txt");
  expected.isValid = true;
  EXPECT_EQ(items[0], expected);
  EXPECT_EQ(items[1].kind, ItemKind::folder);
  EXPECT_EQ(items[1].subtitle, "~");
  // Case is ignored, and each word of the term has to start a word of the name, which leaves out
  // the two other names with "rep".
  EXPECT_THAT(titles(find("QUARTERLY rep")), ElementsAre("Quarterly Report.pdf"));
  EXPECT_THAT(find("port"), IsEmpty());
}

TEST_F(FileSearcherTree, ABlankTermCompletesBeforeSearchReturnsAndStartsNothing) {
  startIndex();
  // Spaces alone count as blank, just like an empty term.
  for (const std::string term : {"", "   "}) {
    std::optional<std::vector<SearchItem>> got;
    searcher_->search(term, false, settings(), 10, [&](std::vector<SearchItem> items) { got = std::move(items); });
    // No event loop has run since the call, so a value here proves that the completion was called
    // inside search itself.
    ASSERT_TRUE(got.has_value()) << "'" << term << "'";
    EXPECT_THAT(*got, IsEmpty());
    EXPECT_FALSE(searcher_->isRunning());
  }
}

TEST_F(FileSearcherTree, ASecondSearchStopsTheFirstWhoseBatchesAreDropped) {
  write("alpha notes.txt");
  write("beta notes.txt");
  startIndex();
  int firstCalls = 0;
  // The callback only counts, so a single late batch of this search would show.
  searcher_->search("alpha", false, settings(), 10, [&](std::vector<SearchItem>) { ++firstCalls; });
  // The worker answers meanwhile; its batches wait in the event queue.
  ASSERT_TRUE(awaitFinalResultsQueued(1));
  std::vector<SearchItem> second;
  // Starting this search while the first one's results are still queued is the point of the test:
  // those batches have to be dropped when the event loop reaches them, not delivered to either
  // callback.
  searcher_->search("beta", false, settings(), 10, [&](std::vector<SearchItem> items) { second = std::move(items); });
  // The event loop meets the first search's batches before the second's.
  ASSERT_TRUE(runUntil([&] { return !searcher_->isRunning(); }, kSearchLimitMs));
  EXPECT_EQ(firstCalls, 0);
  EXPECT_THAT(titles(second), ElementsAre("beta notes.txt"));
}

TEST_F(FileSearcherTree, TheThirtyNewestInsideApplicationBundlesLeaveLimitTenEmpty) {
  for (int i = 0; i < 30; ++i) write("Apps/Match " + std::to_string(i) + ".app/Contents/Info.plist", "", 0.1);
  // The ages are set after the writes, because creating something inside a folder renews the
  // folder's modification time.
  for (int i = 0; i < 30; ++i) age("Apps/Match " + std::to_string(i) + ".app", 0.1);
  // Older than every bundle, so it comes only after all thirty of them.
  write("Documents/match notes.txt", "", 48);
  startIndex();

  // The index is asked for three times the limit, here 30 results. The thirty bundles fill that
  // window and are then dropped, so nothing is left to deliver although a match exists further
  // down.
  EXPECT_THAT(find("match", false, 10), IsEmpty());
  // One more allowed item widens the look to 33 results, and the document is among them.
  EXPECT_THAT(titles(find("match", false, 11)), ElementsAre("match notes.txt"));
}

TEST_F(FileSearcherTree, CategoriesRestrictFoldersAndOtherFiles) {
  folder("Plans");
  write("plans.txt");
  write("plans.png");
  write("plans.bin");
  startIndex();
  using enum FileCategory;

  const SearchSettings onlyFolders = settings({folders});
  const std::vector<SearchItem> found = find("plans", false, 40, &onlyFolders);
  ASSERT_THAT(titles(found), ElementsAre("Plans"));
  EXPECT_EQ(found[0].kind, ItemKind::folder);

  // Chosen alone, this category takes every file, even the image that has a category of its own,
  // and leaves out only the folder.
  const SearchSettings otherOnly = settings({other});
  EXPECT_THAT(titles(find("plans", false, 40, &otherOnly)),
              UnorderedElementsAre("plans.txt", "plans.png", "plans.bin"));
  // No category chosen means no restriction, not an empty result.
  const SearchSettings none = settings({});
  EXPECT_THAT(titles(find("plans", false, 40, &none)),
              UnorderedElementsAre("Plans", "plans.txt", "plans.png", "plans.bin"));
  const SearchSettings imagesOnly = settings({images});
  EXPECT_THAT(titles(find("plans", false, 40, &imagesOnly)), ElementsAre("plans.png"));
}

TEST_F(FileSearcherTree, HiddenNamesAndSymlinkedFoldersAreNotIndexed) {
  write(".secret/plans.txt");
  write(".plans.txt");
  write("Outside/plans outside.txt");
  write("Inside/plans inside.txt");
  // The link would lead from the searched folder to a matching file outside it, so following it
  // would add a second result.
  std::filesystem::create_directory_symlink(path("Outside"), path("Inside/link"));
  SearchSettings inside = settings();
  // The whole home is indexed, but the scope limits the results to this folder.
  inside.fileScopes = {path("Inside")};
  startIndex();
  EXPECT_THAT(titles(find("plans", false, 40, &inside)), ElementsAre("plans inside.txt"));
  // A scope given with "~" and a trailing slash is the same folder.
  inside.fileScopes = {path("Inside/")};
  EXPECT_THAT(titles(find("plans", false, 40, &inside)), ElementsAre("plans inside.txt"));
}

TEST_F(FileSearcherTree, TheRecentlyUsedListDecidesTheOrderOfTheFilesItNames) {
  write("plan old.txt", "", 240);
  write("plan new.txt", "", 1);
  // The list is a bookmark file whose addresses are percent-encoded, hence "%20" for the space in
  // the name. Its visited time lies far ahead of both files' own times, so the older file can come
  // first only if the list is used. It is written before the index starts.
  std::ofstream(path("recently-used.xbel"))
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<xbel version=\"1.0\" xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\" "
         "xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
         "  <bookmark href=\"file://"
      << path("plan%20old.txt")
      << "\" added=\"2020-01-01T00:00:00Z\" modified=\"2020-01-01T00:00:00Z\" visited=\"2099-01-01T00:00:00Z\"/>\n"
         "</xbel>\n";
  startIndex();
  EXPECT_THAT(titles(find("plan")), ElementsAre("plan old.txt", "plan new.txt"));
}

// Cases only an index that reports odd results can show.
TEST(FileSearcherFake, ReadsTheResultsWindowWithUpdatesOffAndStopsAfterTheFinalDelivery) {
  // The fake records each query, and the test plays the index by calling gather for a partial
  // result and finish for the last one. Everything runs within these calls, without an event loop.
  FakeFileMetadataSearch index;
  FileSearcher searcher(index, "/home/ann");
  std::vector<std::vector<SearchItem>> deliveries;
  SearchSettings settings;
  settings.fileScopes = {"~/Documents", "/srv/shared"};
  settings.fileCategories = {FileCategory::pdfs};
  searcher.search("year plan", false, settings, 2, [&](std::vector<SearchItem> items) { deliveries.push_back(items); });

  ASSERT_EQ(index.queries.size(), 1u);
  // Kept for the whole test, since its state is read again after the searcher has let go of the
  // query.
  auto query = index.queries[0];
  // Each word of the term becomes a word-start condition of its own, and the chosen category is
  // added as a last clause in brackets.
  EXPECT_EQ(
      query->request.queryText,
      R"(kMDItemDisplayName == "year*"cdw && kMDItemDisplayName == "plan*"cdw && (kMDItemContentTypeTree == "com.adobe.pdf"))");
  // The expected path comes from the same tilde expansion, so the test does not depend on the home
  // of the user who runs it.
  EXPECT_EQ(query->request.scopes, (std::vector<std::string>{path::expandingTilde("~/Documents"), "/srv/shared"}));
  // Three times the limit of 2.
  EXPECT_EQ(query->request.resultWindow, 6u);
  EXPECT_EQ(query->request.batchingInterval, std::chrono::milliseconds(50));

  // The first item has no path and cannot become a result. The second has no display name, so its
  // title is taken from the last part of its path.
  query->gather({FileMetadataItem{std::nullopt, std::string("no path"), {}},
                 FileMetadataItem{"/home/ann/Documents/year plan.pdf", std::nullopt, {"com.adobe.pdf"}}});
  // The final results repeat the item already gathered, as a delivery is the whole list so far and
  // not an addition to the last one. The third item exceeds the limit of 2 and is cut off.
  query->finish({FileMetadataItem{"/home/ann/Documents/year plan.pdf", std::nullopt, {"com.adobe.pdf"}},
                 FileMetadataItem{"/home/ann/year plans", std::string("Year Plans"), {"public.folder"}},
                 FileMetadataItem{"/home/ann/third.pdf", std::string("third"), {}}});

  ASSERT_EQ(deliveries.size(), 2u);
  EXPECT_THAT(titles(deliveries[0]), ElementsAre("year plan.pdf"));
  EXPECT_EQ(deliveries[0][0].subtitle, "~/Documents");
  EXPECT_THAT(titles(deliveries[1]), ElementsAre("year plan.pdf", "Year Plans"));
  EXPECT_EQ(deliveries[1][1].kind, ItemKind::folder);
  // The results may change while updates are on, so the searcher has to turn them off before it
  // reads and on again afterwards; the next line checks that they were not left off.
  EXPECT_EQ(query->readsWhileUpdating, 0);
  EXPECT_FALSE(query->updatesDisabled);
  // The final delivery ended the search: the query is gone and nothing more arrives.
  EXPECT_FALSE(searcher.isRunning());
  EXPECT_TRUE(query->destroyed);
  // A late finish of the ended query must not reach the callback, so the count stays at two.
  query->finish({});
  EXPECT_EQ(deliveries.size(), 2u);
}

TEST(FileSearcherFake, AQueryTheIndexCannotReadCompletesEmptyAtOnce) {
  FakeFileMetadataSearch index;
  // The fake now refuses the query, and the searcher has to answer with an empty list instead of
  // leaving its caller waiting.
  index.rejects = true;
  FileSearcher searcher(index, "/home/ann");
  std::optional<std::vector<SearchItem>> got;
  searcher.search("plan", true, SearchSettings{}, 5, [&](std::vector<SearchItem> items) { got = items; });
  ASSERT_TRUE(got.has_value());
  EXPECT_THAT(*got, IsEmpty());
  EXPECT_FALSE(searcher.isRunning());
}

TEST(FileSearcherFake, ACompletionMayStartTheNextSearch) {
  FakeFileMetadataSearch index;
  FileSearcher searcher(index, "/home/ann");
  int nextCalls = 0;
  // The callback calls search again while the searcher is still inside the first one's completion.
  // The first search must therefore be cleared away before the callback runs, or its clean-up
  // would stop the new query.
  searcher.search("one", false, SearchSettings{}, 5, [&](std::vector<SearchItem>) {
    searcher.search("two", true, SearchSettings{}, 5, [&](std::vector<SearchItem>) { ++nextCalls; });
  });
  index.queries[0]->finish({});
  ASSERT_EQ(index.queries.size(), 2u);
  EXPECT_TRUE(index.queries[0]->destroyed);
  EXPECT_TRUE(index.queries[1]->running());
  // A search inside files asks for the text content instead of the display name, and default
  // settings add no category clause.
  EXPECT_EQ(index.queries[1]->request.queryText, R"(kMDItemTextContent == "two*"cdw)");
  index.queries[1]->finish({});
  EXPECT_EQ(nextCalls, 1);
}

}  // namespace
}  // namespace vesk::testing
