#include "services/app_indexer.hpp"

#include <gtest/gtest.h>

#include "platform/qt/qt_folder_watcher.hpp"
#include "platform/testing/fake_folder_watcher.hpp"
#include "platform/testing/fake_scheduler.hpp"
#include "support/desktop_entries.hpp"
#include "support/environment_override.hpp"
#include "support/event_loop.hpp"
#include "support/temp_folder.hpp"

namespace vesk {
namespace {

using namespace std::chrono_literals;
using testing::runUntil;
using testing::writeDesktopEntry;

class AppIndexerTest : public ::testing::Test {
 protected:
  AppIndexerTest() {
    environment.set("HOME", home.path().string());
    indexer.onUpdate = [this](const std::vector<SearchItem>& applications, const std::vector<SearchItem>& panes) {
      ++updates;
      lastApplications = applications.size();
      lastPanes = panes.size();
    };
  }
  bool waitForUpdates(int count) {
    return runUntil([&] { return updates >= count; }, 5000);
  }

  testing::TempFolder home;
  testing::EnvironmentOverride environment;
  testing::FakeScheduler scheduler;
  testing::FakeFolderWatcher watcher;
  AppIndexer indexer{AppIndexerServices{scheduler, watcher}};
  int updates = 0;
  std::size_t lastApplications = 0;
  std::size_t lastPanes = 0;
};

TEST_F(AppIndexerTest, FoldersWithATildeAreScannedInTheHomeFolder) {
  writeDesktopEntry(home / "apps/one.desktop", "");
  writeDesktopEntry(home / "apps/panel.desktop", "Categories=Settings;\n");
  indexer.setFolders({"~/apps"});
  EXPECT_EQ(indexer.folders(), std::vector<std::string>{(home / "apps").string()});
  ASSERT_TRUE(waitForUpdates(1));
  EXPECT_EQ(lastApplications, 1u);
  EXPECT_EQ(lastPanes, 1u);
}

TEST_F(AppIndexerTest, ABurstOfChangesLeadsToOneRescanAfterTheLastOne) {
  writeDesktopEntry(home / "apps/one.desktop", "");
  indexer.setFolders({"~/apps"});
  ASSERT_TRUE(waitForUpdates(1));

  writeDesktopEntry(home / "apps/two.desktop", "");
  watcher.change();
  scheduler.advance(1000ms);
  watcher.change();
  scheduler.advance(1499ms);
  testing::runFor(100);
  EXPECT_EQ(updates, 1) << "the second change moved the rescan";
  scheduler.advance(1ms);
  ASSERT_TRUE(waitForUpdates(2));
  EXPECT_EQ(lastApplications, 2u);
  scheduler.advance(10s);
  // Scans report in the order they start: once a scan of no folder has reported, so has any
  // scan started before it.
  indexer.setFolders({});
  ASSERT_TRUE(runUntil([&] { return lastApplications == 0; }, 5000));
  EXPECT_EQ(updates, 2 + 1) << "after the rescan, only the scan of no folder";
}

TEST_F(AppIndexerTest, LaterScansWinAndAGoneIndexerDeliversNothing) {
  writeDesktopEntry(home / "a/one.desktop", "");
  writeDesktopEntry(home / "b/one.desktop", "");
  writeDesktopEntry(home / "b/two.desktop", "");
  indexer.setFolders({"~/a"});
  indexer.setFolders({"~/b"});
  ASSERT_TRUE(waitForUpdates(2));
  EXPECT_EQ(lastApplications, 2u);

  int delivered = 0;
  {
    AppIndexer gone{AppIndexerServices{scheduler, watcher}};
    gone.onUpdate = [&](const auto&, const auto&) { ++delivered; };
    gone.rescan();
  }  // it waited for its scan: what that would deliver is posted by now
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(delivered, 0);
}

TEST(AppIndexerWatchers, AMissingFolderGivesNoItemsAndNoWatcherAndARealChangeRescans) {
  testing::TempFolder home;
  testing::FakeScheduler scheduler;
  QtFolderWatcher watcher;
  AppIndexer indexer{AppIndexerServices{scheduler, watcher}};
  int updates = 0;
  std::size_t applications = 99;
  indexer.onUpdate = [&](const auto& found, const auto&) {
    ++updates;
    applications = found.size();
  };
  std::filesystem::create_directories(home / "apps");
  indexer.setFolders({(home / "missing").string(), (home / "apps").string()});
  EXPECT_EQ(indexer.watchedFolderCount(), 1u);
  ASSERT_TRUE(runUntil([&] { return updates == 1; }, 5000));
  EXPECT_EQ(applications, 0u);

  writeDesktopEntry(home / "apps/new.desktop", "");
  ASSERT_TRUE(runUntil([&] { return scheduler.pending() == 1; }, 5000)) << "the folder change was not noticed";
  scheduler.advance(AppIndexer::kRescanDelay);
  ASSERT_TRUE(runUntil([&] { return updates == 2; }, 5000));
  EXPECT_EQ(applications, 1u);
}

}  // namespace
}  // namespace vesk
