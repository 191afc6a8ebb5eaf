/*
 * Turns folder changes into fresh application lists. A change starts the delay over, its end
 * queues a scan on the single worker, and the result is posted back to the main thread.
 */
#include "services/app_indexer.hpp"

#include "foundation/path_text.hpp"
#include "services/application_scan.hpp"

namespace vesk {

AppIndexer::AppIndexer(AppIndexerServices services)
    : scheduler_(services.scheduler), folderWatcher_(services.folderWatcher) {
  queue_.setMaxThreadCount(1);
}

AppIndexer::~AppIndexer() {
  // The pending rescan and the queued scans all hold `this`, so both are dealt with before the
  // members go.
  if (rescanWork_) scheduler_.cancel(*rescanWork_);
  queue_.waitForDone();
}

void AppIndexer::setFolders(const std::vector<std::string>& folders) {
  folders_.clear();
  for (const std::string& folder : folders) folders_.push_back(path::expandingTilde(folder));
  restartWatchers();
  rescan();
}

void AppIndexer::rescan() {
  // The worker gets its own copy, since setFolders may change `folders_` during a scan.
  queue_.start([this, folders = folders_] {
    auto scan = std::make_shared<ApplicationScan>(scanApplicationFolders(folders));
    QMetaObject::invokeMethod(
        &mainThread_, [this, scan] { onUpdate(scan->applications, scan->settingsPanes); }, Qt::QueuedConnection);
  });
}

void AppIndexer::restartWatchers() {
  watchers_.clear();
  for (const std::string& folder : folders_) {
    if (auto watch = folderWatcher_.watch(folder, [this] { scheduleRescan(); })) watchers_.push_back(std::move(watch));
  }
}

void AppIndexer::scheduleRescan() {
  if (rescanWork_) scheduler_.cancel(*rescanWork_);
  rescanWork_ = scheduler_.after(kRescanDelay, [this] {
    // The token is spent once this runs, so it is cleared before anything could cancel it.
    rescanWork_.reset();
    rescan();
  });
}

}  // namespace vesk
