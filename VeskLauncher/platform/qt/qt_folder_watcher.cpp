/*
 * Wraps a QFileSystemWatcher in the object handed to the caller, who owns it: `onChange` is called
 * only while that object lives, and destroying it ends the watch.
 */
#include "platform/qt/qt_folder_watcher.hpp"

#include <QFileSystemWatcher>
#include <QString>

namespace vesk {
namespace {

class QtFolderWatch final : public FolderWatch {
 public:
  explicit QtFolderWatch(std::function<void()> onChange) {
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, &watcher_,
                     [onChange = std::move(onChange)](const QString&) { onChange(); });
  }
  bool add(const std::filesystem::path& folder) { return watcher_.addPath(QString::fromStdString(folder.string())); }

 private:
  QFileSystemWatcher watcher_;
};

}  // namespace

std::unique_ptr<FolderWatch> QtFolderWatcher::watch(const std::filesystem::path& folder,
                                                    std::function<void()> onChange) {
  auto watch = std::make_unique<QtFolderWatch>(std::move(onChange));
  // Null tells the caller that nothing is watched, for instance because the folder does not exist.
  if (!watch->add(folder)) return nullptr;
  return watch;
}

}  // namespace vesk
