// What the crawler leaves aside below a search folder: the network and FUSE file systems it does
// not enter unless a search folder lies at or below their mount point (never looked at, not even
// their mount point's entry), and a place whose read gets no further, left for good and named
// once while the rest of the index is built and kept fresh, and the crawler's end not held.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_index/crawler.hpp"
#include "platform/testing/fixed_mount_table.hpp"

namespace vesk::fileindex {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Clock = std::chrono::steady_clock;

bool isAtOrBelow(const std::string& path, const std::string& place) {
  return path == place || path.starts_with(place + "/");
}

// Every folder the readers were asked for, and the reads held until the test lets them go: a
// share that never answers, as far as the crawler can tell. Owned by the reader, which a thread
// the crawler left behind may still run.
struct ReadLog {
  std::mutex mutex;
  std::condition_variable released;
  std::vector<std::string> read;
  std::string held;  // reads of the paths it begins wait
  bool letGo = false;
  std::atomic<bool> brokenOff = false;  // listings end as an error ends them, after what they read

  std::size_t readsAtOrBelow(const std::string& place) {
    std::lock_guard lock(mutex);
    return static_cast<std::size_t>(
        std::count_if(read.begin(), read.end(), [&](const std::string& path) { return isAtOrBelow(path, place); }));
  }
  void release() {
    {
      std::lock_guard lock(mutex);
      letGo = true;
    }
    released.notify_all();
  }
};

FolderReadAhead::Reader loggingReader(std::shared_ptr<ReadLog> log) {
  return [log](const FolderRead& read, FolderListing& listing, ReadProgress& progress) {
    {
      std::unique_lock lock(log->mutex);
      log->read.push_back(read.path);
      if (!log->held.empty() && read.path.starts_with(log->held)) log->released.wait(lock, [&] { return log->letGo; });
    }
    readFolder(read, listing, &progress);
    if (log->brokenOff) listing.complete = false;
  };
}

class LeftAsideTree : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vesk-left-aside-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    log_->release();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  std::string at(const std::string& relative) const { return root_ + "/" + relative; }
  void file(const std::string& relative) {
    fs::create_directories(fs::path(at(relative)).parent_path());
    std::ofstream(at(relative)) << "x";
  }

  std::unique_ptr<Crawler> crawler(NameIndex& index, std::chrono::milliseconds patience = FolderReadAhead::kPatience) {
    Crawler::Options options;
    options.recentListPath = root_ + "/none.xbel";
    options.mounts = mounts_;
    options.reader = loggingReader(log_);
    options.patience = patience;
    options.leftAside = [this](const std::string& place, LeftAside why) { told_.push_back({place, why}); };
    return std::make_unique<Crawler>(index, options);
  }

  // The entries below the roots, relative to the test's folder, folders marked "/".
  std::set<std::string> indexed(const NameIndex& index) const {
    std::set<std::string> found;
    for (EntryId id = 0; id < index.idLimit(); ++id) {
      if (!index.isLive(id) || index.isRoot(id)) continue;
      found.insert(index.path(id).substr(root_.size() + 1) + (index.isFolder(id) ? "/" : ""));
    }
    return found;
  }

  struct Told {
    std::string place;
    LeftAside why;
    bool operator==(const Told&) const = default;
  };

  std::string root_;
  std::shared_ptr<testing::FixedMountTable> mounts_ =
      std::make_shared<testing::FixedMountTable>(std::vector<fs::path>{});
  std::shared_ptr<ReadLog> log_ = std::make_shared<ReadLog>();
  std::vector<Told> told_;
};

TEST_F(LeftAsideTree, SharesBelowASearchFolderAreCrawledOnlyWhenASearchFolderNamesThem) {
  struct Case {
    const char* name;
    std::vector<std::string> searchFolders;
    std::set<std::string> indexed;
    std::vector<std::string> toldShares;
  };
  // Relative to the test's folder; the search folders themselves are roots, not entries.
  const std::set<std::string> local = {"Home/Notes/", "Home/Notes/a.txt", "Home/Disk/", "Home/Disk/d.txt"};
  auto with = [&](std::set<std::string> more) {
    more.insert(local.begin(), local.end());
    return more;
  };
  const std::vector<Case> cases = {
      {"the home alone", {"Home"}, local, {"Home/Remote", "Home/Sshfs"}},
      {"the share's mount point named",
       {"Home", "Home/Sshfs"},
       with({"Home/Sshfs/s.txt", "Home/Sshfs/Sub/", "Home/Sshfs/Sub/t.txt"}),
       {"Home/Remote"}},
      {"a folder inside the share named", {"Home", "Home/Sshfs/Sub"}, with({"Home/Sshfs/Sub/t.txt"}), {"Home/Remote"}},
      {"only inside the share", {"Home/Sshfs/Sub"}, {"Home/Sshfs/Sub/t.txt"}, {}},
  };
  file("Home/Notes/a.txt");
  file("Home/Disk/d.txt");
  file("Home/Remote/r.txt");
  file("Home/Sshfs/s.txt");
  file("Home/Sshfs/Sub/t.txt");
  mounts_->points = std::vector<fs::path>{"/", at("Home/Remote"), at("Home/Sshfs"), at("Home/Disk")};
  mounts_->types = {{at("Home/Remote"), "nfs4"}, {at("Home/Sshfs"), "fuse.sshfs"}, {at("Home/Disk"), "ext4"}};

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    told_.clear();
    log_->read.clear();
    NameIndex index;
    auto crawl = crawler(index);
    for (const std::string& folder : c.searchFolders) ASSERT_TRUE(crawl->ensureFolder(at(folder)));
    crawl->listAll();
    EXPECT_EQ(indexed(index), c.indexed);
    std::vector<std::string> told;
    for (const Told& one : told_) {
      EXPECT_EQ(one.why, LeftAside::share);
      told.push_back(one.place.substr(root_.size() + 1));
    }
    std::sort(told.begin(), told.end());
    EXPECT_EQ(told, c.toldShares);
    // What is not crawled is not looked at at all.
    EXPECT_EQ(log_->readsAtOrBelow(at("Home/Remote")), 0u);
  }
}

TEST_F(LeftAsideTree, AShareMountedOrUnmountedSinceTheCrawlIsFollowedAtTheNextRescan) {
  file("Home/Notes/a.txt");
  file("Home/Mounted/m.txt");
  mounts_->points = std::vector<fs::path>{"/", at("Home/Mounted")};
  NameIndex index;
  auto crawl = crawler(index);
  ASSERT_TRUE(crawl->ensureFolder(at("Home")));
  crawl->listAll();
  EXPECT_TRUE(index.find(at("Home/Mounted/m.txt")));

  mounts_->types = {{at("Home/Mounted"), "cifs"}};
  crawl->rescanUnwatched();
  crawl->listAll();
  EXPECT_FALSE(index.find(at("Home/Mounted")));
  EXPECT_TRUE(index.find(at("Home/Notes/a.txt")));
  // Its parent is listed again on a change, and leaves it out.
  file("Home/b.txt");
  crawl->applyNotifications();
  crawl->listAll();
  EXPECT_TRUE(index.find(at("Home/b.txt")));
  EXPECT_FALSE(index.find(at("Home/Mounted")));

  mounts_->types.clear();
  crawl->rescanUnwatched();
  crawl->listAll();
  EXPECT_TRUE(index.find(at("Home/Mounted/m.txt")));
}

// A share a search folder names is crawled without a watch or a look on the crawler's thread
// (either could wait on the share for good): its folders are read again when asked, and what a
// folder no longer holds goes only with a complete listing, not one an error ended early.
TEST_F(LeftAsideTree, ANamedSharesFoldersAreReadAgainWithoutWatches) {
  file("Share/Inner/a.txt");
  mounts_->points = std::vector<fs::path>{"/", at("Share")};
  mounts_->types = {{at("Share"), "fuse.sshfs"}};
  NameIndex index;
  auto crawl = crawler(index);
  ASSERT_TRUE(crawl->ensureFolder(at("Share/Inner")));
  ASSERT_TRUE(crawl->ensureFolder(at("Share")));
  crawl->listAll();
  EXPECT_TRUE(index.find(at("Share/Inner/a.txt")));
  EXPECT_EQ(crawl->watchCount(), 0u);

  file("Share/Inner/b.txt");
  std::filesystem::remove(at("Share/Inner/a.txt"));
  crawl->rescanUnwatched();
  crawl->listAll();
  EXPECT_FALSE(index.find(at("Share/Inner/b.txt"))) << "read again with this machine's unwatched folders";

  log_->brokenOff = true;
  crawl->rereadShares();
  crawl->listAll();
  EXPECT_TRUE(index.find(at("Share/Inner/b.txt")));
  EXPECT_TRUE(index.find(at("Share/Inner/a.txt")));

  log_->brokenOff = false;
  crawl->rereadShares();
  crawl->listAll();
  EXPECT_TRUE(index.find(at("Share/Inner/b.txt")));
  EXPECT_FALSE(index.find(at("Share/Inner/a.txt")));
  EXPECT_THAT(told_, IsEmpty());
}

// A read that never ends: below a folder of this machine's disks, the folder alone is left; in a
// share a search folder names, the whole share. Either way it is named once, read once, the rest
// is indexed, later changes elsewhere come in, and the crawler ends at once.
TEST_F(LeftAsideTree, APlaceWhoseReadNeverEndsIsLeftOnceAndTheRestKeptFresh) {
  struct Case {
    const char* name;
    std::vector<std::string> searchFolders;
    std::string mountType;  // of Home/Share; "" when it is no mount
    std::string held;
    std::string left;
  };
  const std::vector<Case> cases = {
      {"a folder of this machine's disks", {"Home"}, "", "Home/Share/Deep", "Home/Share/Deep"},
      {"a folder inside a named share", {"Home", "Home/Share"}, "fuse.sshfs", "Home/Share/Deep", "Home/Share"},
  };
  constexpr std::chrono::milliseconds kPatience{1500};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(root_);
    for (int i = 0; i < 20; ++i) file("Home/Notes " + std::to_string(i) + "/a.txt");
    for (int i = 0; i < 20; ++i) file("Home/Share/Sibling " + std::to_string(i) + "/s.txt");
    file("Home/Share/Deep/Deeper/d.txt");
    mounts_->points = std::vector<fs::path>{"/", at("Home/Share")};
    mounts_->types = {{at("Home/Share"), c.mountType.empty() ? "ext4" : c.mountType}};
    told_.clear();
    {
      std::lock_guard lock(log_->mutex);
      log_->read.clear();
      log_->held = at(c.held);
    }

    NameIndex index;
    auto crawl = crawler(index, kPatience);
    for (const std::string& folder : c.searchFolders) ASSERT_TRUE(crawl->ensureFolder(at(folder)));
    const auto start = Clock::now();
    crawl->listAll();
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(30));
    ASSERT_EQ(told_.size(), 1u);
    EXPECT_EQ(told_[0], (Told{at(c.left), LeftAside::unanswered}));
    const std::set<std::string> found = indexed(index);
    EXPECT_TRUE(found.contains("Home/Notes 19/a.txt"));
    for (const std::string& path : found) EXPECT_FALSE(isAtOrBelow(at(path), at(c.left))) << path;
    EXPECT_EQ(log_->readsAtOrBelow(at(c.held)), 1u);

    // A change beside it comes in; a change that lists its parent again reads nothing there.
    const std::size_t readsThere = log_->readsAtOrBelow(at(c.left));
    file("Home/Notes 3/new.txt");
    file("Home/Share/new.txt");
    file("Home/new.txt");
    crawl->applyNotifications();
    crawl->listAll();
    EXPECT_TRUE(index.find(at("Home/Notes 3/new.txt")));
    EXPECT_TRUE(index.find(at("Home/new.txt")));
    EXPECT_EQ(log_->readsAtOrBelow(at(c.left)), readsThere);
    EXPECT_EQ(told_.size(), 1u);

    const auto ending = Clock::now();
    crawl.reset();
    EXPECT_LT(Clock::now() - ending, std::chrono::seconds(1));
  }
}

// Every reader is held by reads not taken yet when a change asks for a folder to be listed at
// once: the listing is still made, by a reader started for it once the patience has passed.
TEST_F(LeftAsideTree, AListingAskedForWhileEveryReaderIsHeldIsStillMade) {
  for (int i = 0; i < 10; ++i) file("Home/Held/Folder " + std::to_string(i) + "/x.txt");
  log_->held = at("Home/Held/");  // its folders, not itself
  NameIndex index;
  auto crawl = crawler(index, std::chrono::milliseconds(1000));
  ASSERT_TRUE(crawl->ensureFolder(at("Home")));
  crawl->step(Clock::now());  // Home
  crawl->step(Clock::now());  // Held: its folders' reads are asked for and held
  ASSERT_TRUE(crawl->busy());
  file("Home/new.txt");
  const auto start = Clock::now();
  crawl->applyNotifications();
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(30));
  EXPECT_TRUE(index.find(at("Home/new.txt")));
  crawl->listAll();
  EXPECT_EQ(told_.size(), 10u);
}

// The crawler's owner ends it while a crawl waits on a read that never ends: the wait ends at
// once, long before the patience would have left the place.
TEST_F(LeftAsideTree, AnInterruptEndsAWaitOnAReadAtOnce) {
  file("Home/Stuck/x.txt");
  log_->held = at("Home/Stuck");
  NameIndex index;
  auto crawl = crawler(index, std::chrono::minutes(10));
  ASSERT_TRUE(crawl->ensureFolder(at("Home")));
  std::thread owner([&] { crawl->listAll(); });
  // Wait until the crawl has asked for the held read.
  const auto cap = Clock::now() + std::chrono::seconds(30);
  while (log_->readsAtOrBelow(at("Home/Stuck")) == 0 && Clock::now() < cap)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(log_->readsAtOrBelow(at("Home/Stuck")), 1u);
  const auto asked = Clock::now();
  crawl->interrupt();
  owner.join();
  EXPECT_LT(Clock::now() - asked, std::chrono::seconds(2));
  EXPECT_THAT(told_, IsEmpty());
}

}  // namespace
}  // namespace vesk::fileindex
