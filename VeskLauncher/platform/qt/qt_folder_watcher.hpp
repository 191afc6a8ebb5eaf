#pragma once
// Folder changes through QFileSystemWatcher (inotify): an entry created, removed or renamed.
#include "platform/folder_watcher.hpp"

namespace vesk {

class QtFolderWatcher final : public FolderWatcher {
 public:
  std::unique_ptr<FolderWatch> watch(const std::filesystem::path& folder, std::function<void()> onChange) override;
};

}  // namespace vesk
