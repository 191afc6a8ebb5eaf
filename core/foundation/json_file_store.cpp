#include "foundation/json_file_store.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vesk {

FileStamp FileStamp::of(const struct stat& info) {
  return FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

std::optional<FileStamp> FileStamp::current(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return std::nullopt;
  return of(info);
}

bool FileStamp::operator==(const FileStamp& other) const {
  return device == other.device && inode == other.inode && size == other.size &&
         modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

}  // namespace vesk

namespace vesk::store_detail {
namespace {

// How many damaged copies of one file are kept; past that the file stays where it is and
// is never overwritten.
constexpr int kMaxSetAsideCopies = 1000;

}  // namespace

FileRead readWholeFile(const std::filesystem::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return {ReadOutcome::missing, {}, {}};
    return {ReadOutcome::unreadable, {}, std::strerror(errno)};
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return {ReadOutcome::unreadable, {}, "it is not a regular file"};
  }
  FileStamp stamp = FileStamp::of(info);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      std::string reason = std::strerror(errno);
      ::close(fd);
      return {ReadOutcome::unreadable, {}, reason};
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return {ReadOutcome::read, std::move(bytes), {}, stamp};
}

bool setAside(const std::filesystem::path& file) {
  for (int copy = 0; copy < kMaxSetAsideCopies; ++copy) {
    std::filesystem::path corrupt = file;
    corrupt += copy == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(copy);
    // Never over an older copy: each damaged file is something the user had.
    if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, corrupt.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without RENAME_NOREPLACE: look first, then move.
    struct stat existing {};
    if (::lstat(corrupt.c_str(), &existing) == 0) continue;
    return ::rename(file.c_str(), corrupt.c_str()) == 0;
  }
  return false;
}

namespace {

constexpr std::size_t kUniqueLetters = 6;  // the X's of mkostemp

std::string temporaryPrefix(const std::filesystem::path& file) { return "." + file.filename().string() + "."; }

}  // namespace

bool isTemporaryName(const std::filesystem::path& file, std::string_view entryName) {
  std::string prefix = temporaryPrefix(file);
  if (entryName.size() != prefix.size() + kUniqueLetters || !entryName.starts_with(prefix)) return false;
  return std::all_of(entryName.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entryName.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

std::optional<StoreError> writeAtomically(const std::filesystem::path& file, const std::string& bytes,
                                          std::optional<FileStamp>* written) {
  auto failure = [&](const std::string& what) {
    return StoreError{StoreError::Kind::write, "Could not write " + file.filename().string() + ": " + what};
  };
  std::string pattern = (file.parent_path() / (temporaryPrefix(file) + std::string(kUniqueLetters, 'X'))).string();
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return failure(std::strerror(errno));
  ::fchmod(fd, 0600);
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::string reason = std::strerror(errno);
      ::close(fd);
      ::unlink(pattern.c_str());
      return failure(reason);
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  bool synced = ::fsync(fd) == 0;
  std::string reason = synced ? std::string() : std::strerror(errno);
  struct stat info {};
  if (synced && written) *written = ::fstat(fd, &info) == 0 ? std::optional(FileStamp::of(info)) : std::nullopt;
  if (::close(fd) != 0 && synced) {
    synced = false;
    reason = std::strerror(errno);
  }
  if (!synced) {
    ::unlink(pattern.c_str());
    return failure(reason);
  }
  if (::rename(pattern.c_str(), file.c_str()) != 0) {
    std::string reason = std::strerror(errno);
    ::unlink(pattern.c_str());
    return failure(reason);
  }
  return std::nullopt;
}

}  // namespace vesk::store_detail
