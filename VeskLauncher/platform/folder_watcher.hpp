#pragma once
// Tells when entries of one folder are created, removed or renamed (the atomic writes of
// either program included). Main thread only; the callback runs on the main thread.
#include <filesystem>
#include <functional>
#include <memory>

namespace vesk {

class FolderWatch {
 public:
  virtual ~FolderWatch() = default;  // stops watching
};

class FolderWatcher {
 public:
  virtual ~FolderWatcher() = default;
  // Watches `folder` while the returned object lives; nothing when it cannot be watched.
  virtual std::unique_ptr<FolderWatch> watch(const std::filesystem::path& folder, std::function<void()> onChange) = 0;
};

}  // namespace vesk
