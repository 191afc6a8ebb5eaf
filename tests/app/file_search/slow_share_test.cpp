// The tests' share whose every look is answered after a second, a search folder beside the home:
// its 15 files take a quarter of a minute to read. Meanwhile a search of the home is answered at
// once, a file of the home once found stays found, and the share's files come as they are read;
// read again, the share's files stay found, and the index still ends at once. The checks come at set times after the
// start, as a user looking at the panel sees them: when they come is what is tested.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/file_search/file_tree_fixture.hpp"
#include "platform/xdg/proc_mount_table.hpp"
#include "support/fuse_share.hpp"

namespace vesk::testing {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using SlowShareBesideTheHome = FileTreeTest;

constexpr int kShareFiles = 15;

long long msSince(Clock::time_point start) {
  return std::chrono::duration_cast<milliseconds>(Clock::now() - start).count();
}

struct Delivery {
  long long at = 0;  // ms after the start
  bool local = false;
  int shareFiles = 0;
};

Delivery delivery(const std::vector<SearchItem>& items, Clock::time_point start) {
  Delivery made{msSince(start)};
  for (const SearchItem& item : items) {
    if (item.title == "quokkalocal.txt") made.local = true;
    if (item.title.starts_with("quokkashare ")) ++made.shareFiles;
  }
  return made;
}

TEST_F(SlowShareBesideTheHome, TheHomeIsAnsweredAtOnceAndTheSharesFilesComeAsRead) {
  write("Documents/quokkalocal.txt");
  FuseShare share(path("share"), FuseShare::Kind::slowLooks);
  if (share.failure()) GTEST_SKIP() << *share.failure();
  startIndex(8192, [](fileindex::LiveFileIndex::Options& options) {
    options.crawl.mounts = std::make_shared<ProcMountTable>();
  });
  SearchSettings searched = settings();
  searched.fileScopes.push_back(path("share"));

  // One search typed at the start and left open, as the panel that shows its results.
  const auto start = Clock::now();
  std::vector<Delivery> watched;
  {
    FileSearcher watcher(*search_, root_);
    watcher.search("quokka", false, searched, 40,
                   [&](std::vector<SearchItem> items) { watched.push_back(delivery(items, start)); });

    // Another typed at 5, 10 and 20 seconds: the share is read all along the first two, and its
    // read ends about then.
    std::vector<long long> answeredAfter;
    for (const int second : {5, 10, 20}) {
      SCOPED_TRACE(second);
      ASSERT_TRUE(runUntil([&] { return Clock::now() >= start + std::chrono::seconds(second); }, 60'000));
      const auto typed = Clock::now();
      // Its results keep coming as the share is read, after this round: the flag lives as long.
      auto found = std::make_shared<bool>(false);
      searcher_->search("quokka", false, searched, 40, [found, start](std::vector<SearchItem> items) {
        *found = *found || delivery(items, start).local;
      });
      EXPECT_TRUE(runUntil([&] { return *found; }, 10'000));
      answeredAfter.push_back(msSince(typed));
      // A search of the home takes milliseconds; each look of the share takes a second.
      EXPECT_LT(answeredAfter.back(), 1000);
    }
    searcher_->stop();
    ASSERT_TRUE(runUntil([&] { return !watcher.isRunning(); }, 60'000)) << "the share's read never ended";

    std::cout << "home file answered after (ms): " << answeredAfter[0] << ", " << answeredAfter[1] << ", "
              << answeredAfter[2] << "\n";
    std::cout << "the open search's deliveries (ms: home file, share files):";
    for (const Delivery& made : watched) std::cout << " " << made.at << ":" << made.local << "," << made.shareFiles;
    std::cout << "\n";
  }

  ASSERT_FALSE(watched.empty());
  const auto firstLocal = std::find_if(watched.begin(), watched.end(), [](const Delivery& made) { return made.local; });
  ASSERT_NE(firstLocal, watched.end());
  EXPECT_LT(firstLocal->at, 5000);
  for (auto made = firstLocal; made != watched.end(); ++made) EXPECT_TRUE(made->local) << "gone at " << made->at;
  EXPECT_TRUE(std::any_of(watched.begin(), watched.end(), [](const Delivery& made) {
    return made.shareFiles > 0 && made.shareFiles < kShareFiles;
  })) << "the share's files came all at once";
  EXPECT_EQ(watched.back().shareFiles, kShareFiles);

  // Once its period has passed, a search reads the share again: what it held stays found
  // meanwhile, and the index ends at once while that read goes on.
  scheduler_.advance(fileindex::LiveFileIndex::Options{}.shareRereadPeriod);
  Delivery whileRead;
  searcher_->search("quokka", false, searched, 40, [&](std::vector<SearchItem> items) {
    if (whileRead.at == 0) whileRead = delivery(items, start);
  });
  ASSERT_TRUE(runUntil([&] { return whileRead.at != 0; }, 10'000));
  EXPECT_TRUE(searcher_->isRunning()) << "the share's read was over at once";
  EXPECT_TRUE(whileRead.local);
  EXPECT_EQ(whileRead.shareFiles, kShareFiles);

  searcher_.reset();
  search_.reset();
  const auto ending = Clock::now();
  index_.reset();
  std::cout << "the index ended in (ms): " << msSince(ending) << "\n";
  EXPECT_LT(Clock::now() - ending, std::chrono::seconds(1));
}

}  // namespace
}  // namespace vesk::testing
