/*
 * Wraps a flock on a file in the data folder as a movable object. The object owns the descriptor,
 * and -1 stands for no lock; destroying it unlocks and closes but leaves the file in place.
 */
#include "foundation/data_folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace vesk {
namespace {

int openLockFile(const std::filesystem::path& folder, const char* fileName) {
  // A symbolic link under this name makes the open fail, and a program started by exec does not
  // inherit the descriptor.
  return ::open((folder / fileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

}  // namespace

DataFolderLock DataFolderLock::acquire(const std::filesystem::path& folder) {
  int fd = openLockFile(folder, kFileName);
  if (fd >= 0) {
    // A signal can interrupt the wait, so it is taken up again.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  return DataFolderLock(fd);
}

std::optional<DataFolderLock> DataFolderLock::tryAcquire(const std::filesystem::path& folder, const char* fileName) {
  int fd = openLockFile(folder, fileName);
  if (fd < 0) return DataFolderLock(-1);
  int result;
  while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (result != 0) {
    ::close(fd);
    return std::nullopt;
  }
  return DataFolderLock(fd);
}

// The source is set to -1 so that its destructor does not release the lock that has moved.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

DataFolderLock::~DataFolderLock() { release(); }

void DataFolderLock::release() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace vesk
