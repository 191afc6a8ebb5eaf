// The crawler against the disk: whatever order its threads read folders in, the index ends up
// holding exactly what a plain walk of the tree finds (no hidden names, nothing inside "*.app"
// bundles, links listed but never followed), also for very deep trees, link loops, unreadable
// folders and folders that change while the crawl runs; and each entry holds the kind and last
// use that a stat of it gives.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/file_index/crawler.hpp"

namespace vesk::fileindex {
namespace {

namespace fs = std::filesystem;

class CrawlerTree : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vesk-crawler-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    for (const fs::path& folder : locked_) fs::permissions(folder, fs::perms::owner_all, ignored);
    fs::remove_all(root_, ignored);
  }

  fs::path file(const std::string& relative) {
    const fs::path path = fs::path(root_) / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
    return path;
  }

  std::unique_ptr<Crawler> crawler(NameIndex& index, std::size_t watchBudget = 8192) {
    Crawler::Options options;
    options.watchBudget = watchBudget;
    options.recentListPath = root_ + "/none.xbel";
    return std::make_unique<Crawler>(index, options);
  }

  // What a sequential walk finds, each path marked "/" when it is a folder.
  std::set<std::string> walked() const {
    std::set<std::string> found;
    std::error_code error;
    for (auto at = fs::recursive_directory_iterator(root_, fs::directory_options::skip_permission_denied, error);
         at != fs::recursive_directory_iterator(); at.increment(error)) {
      const std::string name = at->path().filename().string();
      if (name.starts_with('.')) {
        at.disable_recursion_pending();
        continue;
      }
      const bool folder = !at->is_symlink() && at->is_directory();
      found.insert(at->path().string() + (folder ? "/" : ""));
      if (name.size() > 4 && name.ends_with(".app")) at.disable_recursion_pending();
    }
    return found;
  }

  static std::set<std::string> indexed(const NameIndex& index) {
    std::set<std::string> found;
    for (EntryId id = 0; id < index.idLimit(); ++id)
      if (index.isLive(id) && !index.isRoot(id)) found.insert(index.path(id) + (index.isFolder(id) ? "/" : ""));
    return found;
  }

  std::string root_;
  std::vector<fs::path> locked_;
};

TEST_F(CrawlerTree, FindsWhatAPlainWalkFindsInWideDeepAndLoopedTrees) {
  for (int i = 0; i < 400; ++i) file("wide/file " + std::to_string(i) + ".txt");
  for (int i = 0; i < 40; ++i) file("wide/sub " + std::to_string(i) + "/inner.md");
  std::string deep = "deep";
  for (int level = 0; level < 250; ++level) {
    deep += "/d" + std::to_string(level);
    file(deep + "/at " + std::to_string(level) + ".txt");
  }
  file(".hidden/secret.txt");
  file("docs/.dotfile");
  file("Tool.app/Contents/Info.plist");
  file("docs/plan.txt");
  // Links into the tree's own folders, to themselves and to nowhere: listed, never entered.
  fs::create_directory_symlink(root_, fs::path(root_) / "docs/to root");
  fs::create_directory_symlink(fs::path(root_) / "deep", fs::path(root_) / deep / "back up");
  fs::create_symlink("loop", fs::path(root_) / "docs/loop");
  fs::create_symlink(fs::path(root_) / "missing", fs::path(root_) / "docs/dangling");

  NameIndex index;
  auto crawl = crawler(index);
  ASSERT_TRUE(crawl->ensureFolder(root_));
  crawl->listAll();
  EXPECT_FALSE(crawl->busy());
  const std::set<std::string> expected = walked();
  ASSERT_GT(expected.size(), 900u);
  EXPECT_EQ(indexed(index), expected);
  // The deepest file is reachable by its path.
  EXPECT_TRUE(index.find(root_ + "/" + deep + "/at 249.txt"));
}

TEST_F(CrawlerTree, AnUnreadableFolderIsListedWithNothingBelowIt) {
  if (::geteuid() == 0) GTEST_SKIP() << "every folder is readable to root";
  file("open/visible.txt");
  const fs::path closed = file("closed/hidden inside.txt").parent_path();
  fs::permissions(closed, fs::perms::none);
  locked_.push_back(closed);

  NameIndex index;
  auto crawl = crawler(index);
  ASSERT_TRUE(crawl->ensureFolder(root_));
  crawl->listAll();
  EXPECT_EQ(indexed(index), (std::set<std::string>{root_ + "/closed/", root_ + "/open/", root_ + "/open/visible.txt"}));
  // It still has the last use of a folder, its modification time, though it cannot be opened.
  struct stat info {};
  ASSERT_EQ(::stat(closed.c_str(), &info), 0);
  const auto id = index.find(closed.string());
  ASSERT_TRUE(id);
  EXPECT_EQ(index.lastUse(*id), std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec);
}

// The root is listed, its folders' reads are on their way, and then the tree changes: a folder
// goes, another comes, files inside a folder come and go. Once the changes are applied (by
// inotify, or by the rescan without watches), the index holds what is on disk.
TEST_F(CrawlerTree, FoldersChangedWhileTheCrawlRunsEndUpAsOnDisk) {
  for (const std::size_t watchBudget : {std::size_t{8192}, std::size_t{0}}) {
    SCOPED_TRACE(watchBudget ? "watched" : "rescanned");
    fs::remove_all(root_);
    fs::create_directories(root_);
    for (int i = 0; i < 50; ++i) {
      file("doomed/file " + std::to_string(i) + ".txt");
      file("doomed/inner/file " + std::to_string(i) + ".txt");
      file("changing/old " + std::to_string(i) + ".txt");
      file("steady " + std::to_string(i) + "/kept.txt");
    }
    // Folders an hour old, so that any change gives them a modification time of their own.
    const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(root_, anHourAgo);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root_))
      if (entry.is_directory()) fs::last_write_time(entry.path(), anHourAgo);

    NameIndex index;
    auto crawl = crawler(index, watchBudget);
    ASSERT_TRUE(crawl->ensureFolder(root_));
    crawl->step(std::chrono::steady_clock::now());  // the root alone; its folders are being read
    ASSERT_TRUE(crawl->busy());
    fs::remove_all(fs::path(root_) / "doomed");
    file("arrived/new.txt");
    for (int i = 0; i < 25; ++i) fs::remove(fs::path(root_) / ("changing/old " + std::to_string(i) + ".txt"));
    file("changing/added.txt");
    crawl->listAll();
    if (watchBudget) {
      crawl->applyNotifications();
    } else {
      crawl->rescanUnwatched();
    }
    crawl->listAll();
    EXPECT_EQ(indexed(index), walked());
  }
}

// Every entry with its own access and modification times, each different, so that a time read
// from the wrong entry, the wrong field or at the wrong moment shows.
TEST_F(CrawlerTree, EachEntryHoldsItsKindAndTheLastUseItsStatGives) {
  file("docs/plan.txt");
  file("docs/deeper/notes.md");
  file("Tool.app/Contents/Info.plist");
  fs::create_directories(fs::path(root_) / "empty");
  fs::create_symlink("plan.txt", fs::path(root_) / "docs/to plan");
  fs::create_directory_symlink(fs::path(root_) / "docs", fs::path(root_) / "to docs");
  ASSERT_EQ(::mkfifo((root_ + "/docs/pipe").c_str(), 0600), 0);

  // Files last used when read, folders when changed: a folder's access time (touched by the
  // crawl itself) must not count.
  std::int64_t second = 1'600'000'000;
  std::vector<std::string> entries;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root_)) entries.push_back(entry.path());
  for (const std::string& path : entries) {
    const bool folder = fs::is_directory(fs::symlink_status(path));
    const timespec times[2] = {{static_cast<time_t>(second + (folder ? 5000 : 0)), 0},
                               {static_cast<time_t>(second + (folder ? 0 : 5000)), 123}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
    second += 100'000;
  }

  NameIndex index;
  auto crawl = crawler(index);
  ASSERT_TRUE(crawl->ensureFolder(root_));
  crawl->listAll();
  ASSERT_EQ(indexed(index), walked());

  auto nanoseconds = [](const timespec& time) { return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec; };
  std::size_t checked = 0;
  for (EntryId id = 0; id < index.idLimit(); ++id) {
    if (!index.isLive(id) || index.isRoot(id)) continue;
    const std::string path = index.path(id);
    SCOPED_TRACE(path);
    struct stat info {};
    ASSERT_EQ(::lstat(path.c_str(), &info), 0);
    EXPECT_EQ(index.isFolder(id), S_ISDIR(info.st_mode));
    EXPECT_EQ(index.isRegularFile(id), S_ISREG(info.st_mode));
    const std::int64_t modified = nanoseconds(info.st_mtim);
    EXPECT_EQ(index.lastUse(id), S_ISDIR(info.st_mode) ? modified : std::max(nanoseconds(info.st_atim), modified));
    ++checked;
  }
  EXPECT_EQ(checked, walked().size());
  for (const EntryId root : index.roots()) EXPECT_EQ(index.lastUse(root), 0);
}

}  // namespace
}  // namespace vesk::fileindex
