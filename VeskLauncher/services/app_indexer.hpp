#pragma once
// Keeps the launcher's lists of applications and settings panels: scans the configured
// application folders on a worker of its own, watches them, and rescans 1.5 s after the last
// change. Main thread only; results reach `onUpdate` on the main thread, in the order the
// scans started, so the latest folders win. Created once by the application delegate.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QThreadPool>

#include "platform/folder_watcher.hpp"
#include "platform/scheduler.hpp"
#include "search/search_item.hpp"

namespace vesk {

struct AppIndexerServices {
  Scheduler& scheduler;
  FolderWatcher& folderWatcher;
};

class AppIndexer {
 public:
  static constexpr std::chrono::milliseconds kRescanDelay{1500};
  using Update =
      std::function<void(const std::vector<SearchItem>& applications, const std::vector<SearchItem>& settingsPanes)>;

  explicit AppIndexer(AppIndexerServices services);
  // Waits for a scan that is running; its result is dropped.
  ~AppIndexer();
  AppIndexer(const AppIndexer&) = delete;
  AppIndexer& operator=(const AppIndexer&) = delete;

  Update onUpdate = [](const std::vector<SearchItem>&, const std::vector<SearchItem>&) {};

  // Folders may begin with "~". Replaces the watchers and rescans.
  void setFolders(const std::vector<std::string>& folders);
  // Scans now (also the status menu's rebuild).
  void rescan();

  const std::vector<std::string>& folders() const { return folders_; }
  std::size_t watchedFolderCount() const { return watchers_.size(); }

 private:
  void restartWatchers();
  void scheduleRescan();

  Scheduler& scheduler_;
  FolderWatcher& folderWatcher_;
  std::vector<std::string> folders_;
  std::vector<std::unique_ptr<FolderWatch>> watchers_;
  std::optional<Scheduler::Token> rescanWork_;
  QThreadPool queue_;   // one thread: scans run one after the other
  QObject mainThread_;  // results are delivered through it, and dropped once it is gone
};

}  // namespace vesk
