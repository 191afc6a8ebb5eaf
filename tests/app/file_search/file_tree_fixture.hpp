#pragma once
// A folder of files made for one test, the real file index over it (its rescans on a hand-moved
// clock) and a file searcher on top; searches run the event loop until they finish.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/file_index/indexed_file_search.hpp"
#include "platform/file_index/live_file_index.hpp"
#include "platform/testing/fake_scheduler.hpp"
#include "services/file_searcher.hpp"
#include "support/event_loop.hpp"

namespace vesk::testing {

// How long a search of the test's folder may take.
inline constexpr int kSearchLimitMs = 20'000;

inline std::vector<std::string> titles(const std::vector<SearchItem>& items) {
  std::vector<std::string> out;
  for (const SearchItem& item : items) out.push_back(item.title);
  return out;
}

class FileTreeTest : public ::testing::Test {
 protected:
  static constexpr std::chrono::milliseconds kRescanPeriod{30'000};

  void SetUp() override {
    char pattern[] = "/tmp/vesk-file-search-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    searcher_.reset();
    search_.reset();
    index_.reset();
    std::filesystem::remove_all(root_);
  }

  // The index and searcher; call once, after any file the test wants found from the start.
  // `adjust` may change the index's options last.
  void startIndex(std::size_t watchBudget = 8192,
                  const std::function<void(fileindex::LiveFileIndex::Options&)>& adjust = {}) {
    fileindex::LiveFileIndex::Options options;
    options.queued = [this](bool final) {
      if (!final) return;
      std::lock_guard lock(queuedMutex_);
      ++finalsQueued_;
      queuedChanged_.notify_all();
    };
    options.crawl.watchBudget = watchBudget;
    options.crawl.recentListPath = root_ + "/recently-used.xbel";
    options.rescanPeriod = kRescanPeriod;
    if (adjust) adjust(options);
    index_ = std::make_unique<fileindex::LiveFileIndex>(scheduler_, options);
    search_ = std::make_unique<fileindex::IndexedFileSearch>(*index_);
    searcher_ = std::make_unique<FileSearcher>(*search_, root_);
  }

  std::string path(const std::string& relative) const { return root_ + "/" + relative; }

  // A file last used `ageHours` ago (access and modification time).
  void write(const std::string& relative, const std::string& content = "", double ageHours = 1) {
    std::filesystem::create_directories(std::filesystem::path(path(relative)).parent_path());
    std::ofstream(path(relative), std::ios::binary) << content;
    age(relative, ageHours);
  }
  void folder(const std::string& relative, double ageHours = 1) {
    std::filesystem::create_directories(path(relative));
    age(relative, ageHours);
  }
  void age(const std::string& relative, double ageHours) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto then = std::chrono::duration_cast<std::chrono::nanoseconds>(now) -
                      std::chrono::nanoseconds(static_cast<std::int64_t>(ageHours * 3600e9));
    timespec time{static_cast<time_t>(then.count() / 1'000'000'000), static_cast<long>(then.count() % 1'000'000'000)};
    const timespec times[2] = {time, time};
    ASSERT_EQ(::utimensat(AT_FDCWD, path(relative).c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << relative;
  }

  SearchSettings settings(std::vector<FileCategory> categories = {kAllFileCategories.begin(),
                                                                  kAllFileCategories.end()}) const {
    SearchSettings settings;
    settings.fileScopes = {root_};
    settings.fileCategories = std::move(categories);
    return settings;
  }

  // Runs one search to its end; the items of the last delivery.
  std::vector<SearchItem> find(const std::string& term, bool contents = false, std::int64_t limit = 40,
                               const SearchSettings* with = nullptr) {
    std::vector<SearchItem> last;
    int deliveries = 0;
    searcher_->search(term, contents, with ? *with : settings(), limit, [&](std::vector<SearchItem> items) {
      last = std::move(items);
      ++deliveries;
    });
    EXPECT_TRUE(runUntil([&] { return !searcher_->isRunning(); }, kSearchLimitMs))
        << "the search for " << term << " never ended";
    EXPECT_GE(deliveries, 1);
    return last;
  }

  // Waits, without running the event loop, until the index has queued the last results of
  // `count` queries in all; false when it has not within the search limit.
  bool awaitFinalResultsQueued(int count) {
    std::unique_lock lock(queuedMutex_);
    return queuedChanged_.wait_for(lock, std::chrono::milliseconds(kSearchLimitMs),
                                   [&] { return finalsQueued_ >= count; });
  }

  std::string root_;
  std::mutex queuedMutex_;
  std::condition_variable queuedChanged_;
  int finalsQueued_ = 0;
  FakeScheduler scheduler_;
  std::unique_ptr<fileindex::LiveFileIndex> index_;
  std::unique_ptr<fileindex::IndexedFileSearch> search_;
  std::unique_ptr<FileSearcher> searcher_;
};

}  // namespace vesk::testing
