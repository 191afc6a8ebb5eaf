// Files created, renamed and deleted under a searched folder show or vanish in the next search:
// through inotify, and with no watches left through the rescan that a search makes once the
// index's period has passed on its clock, a share's (never watched) once its longer period has;
// nothing runs in between.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/file_search/file_tree_fixture.hpp"
#include "platform/testing/fixed_mount_table.hpp"

namespace vesk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

using FileIndexFreshness = FileTreeTest;

TEST_F(FileIndexFreshness, WatchedFoldersReportCreationsRenamesAndDeletions) {
  write("Notes/budget old.txt", "", 5);
  startIndex();
  EXPECT_THAT(titles(find("budget")), ElementsAre("budget old.txt"));

  write("Notes/budget new.txt");
  write("Later/Deeper/budget deep.txt");
  EXPECT_THAT(titles(find("budget")), UnorderedElementsAre("budget old.txt", "budget new.txt", "budget deep.txt"));

  std::filesystem::rename(path("Notes/budget new.txt"), path("Notes/renamed plan.txt"));
  std::filesystem::rename(path("Later"), path("Moved"));
  const std::vector<SearchItem> afterRenames = find("budget");
  EXPECT_THAT(titles(afterRenames), ElementsAre("budget deep.txt", "budget old.txt"));
  EXPECT_EQ(afterRenames.at(0).subtitle, "~/Moved/Deeper");
  EXPECT_THAT(titles(find("renamed")), ElementsAre("renamed plan.txt"));

  std::filesystem::remove(path("Notes/budget old.txt"));
  std::filesystem::remove_all(path("Moved"));
  EXPECT_THAT(find("budget"), IsEmpty());
}

TEST_F(FileIndexFreshness, WithoutWatchesTheRescanPeriodBringsChangesIn) {
  write("Notes/budget old.txt", "", 5);
  write("Notes/budget doomed.txt", "", 6);
  startIndex(0);
  EXPECT_THAT(titles(find("budget")), ElementsAre("budget old.txt", "budget doomed.txt"));

  write("Notes/budget new.txt");
  std::filesystem::rename(path("Notes/budget old.txt"), path("Notes/renamed plan.txt"));
  std::filesystem::remove(path("Notes/budget doomed.txt"));
  // Deleted and renamed-away results are checked on disk at delivery; new names wait for the rescan.
  EXPECT_THAT(find("budget"), IsEmpty());
  EXPECT_THAT(find("renamed"), IsEmpty());

  EXPECT_EQ(scheduler_.pending(), 0u) << "no timer waits to rescan";
  scheduler_.advance(kRescanPeriod);
  EXPECT_THAT(titles(find("budget")), ElementsAre("budget new.txt"));
  EXPECT_THAT(titles(find("renamed")), ElementsAre("renamed plan.txt"));
}

TEST_F(FileIndexFreshness, AShareSearchedIsReadAgainAtItsOwnLongerPeriod) {
  write("Share/budget old.txt", "", 5);
  auto mounts = std::make_shared<FixedMountTable>(std::vector<std::filesystem::path>{"/", path("Share")});
  mounts->types = {{path("Share"), "fuse.sshfs"}};
  startIndex(8192, [&](fileindex::LiveFileIndex::Options& options) { options.crawl.mounts = mounts; });
  SearchSettings searched = settings();
  searched.fileScopes.push_back(path("Share"));
  EXPECT_THAT(titles(find("budget", false, 40, &searched)), ElementsAre("budget old.txt"));

  write("Share/budget new.txt");
  scheduler_.advance(kRescanPeriod);
  EXPECT_THAT(titles(find("budget", false, 40, &searched)), ElementsAre("budget old.txt"));
  scheduler_.advance(fileindex::LiveFileIndex::Options{}.shareRereadPeriod - kRescanPeriod);
  EXPECT_THAT(titles(find("budget", false, 40, &searched)), ElementsAre("budget new.txt", "budget old.txt"));
}

}  // namespace
}  // namespace vesk::testing
