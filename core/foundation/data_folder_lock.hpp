#pragma once
// The exclusive lock that serialises writers of the shared data files across processes:
// vesk-mcp and the application both take it around every re-read and write of
// "workflows.json" and "snippets.json". A flock on ".agent.lock" (created 0600), held for
// the lifetime of the object. The same kind of lock on ".instance.lock" keeps a second
// application off a data folder that a running one uses. Any thread; one object per holder.
#include <filesystem>
#include <optional>

namespace vesk {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = ".agent.lock";
  // Held by the running application for its lifetime; never by vesk-mcp.
  static constexpr const char* kInstanceFileName = ".instance.lock";

  // Waits until the lock is held. When the lock file cannot be opened the caller goes ahead
  // without a lock (held() is false): a read-only or odd folder must not stop all writes.
  static DataFolderLock acquire(const std::filesystem::path& folder);
  // Never waits: nothing while another process holds the lock on `fileName`. When the lock
  // file cannot be opened it answers like acquire(), with a lock that is not held.
  static std::optional<DataFolderLock> tryAcquire(const std::filesystem::path& folder,
                                                  const char* fileName = kFileName);

  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

  bool held() const { return fd_ >= 0; }

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  void release();
  int fd_ = -1;
};

}  // namespace vesk
