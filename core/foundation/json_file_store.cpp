/*
 * Reads a regular file whole within a size limit, and replaces a file in one step through a
 * temporary one beside it. Reading checks the entry by name, opens it, then checks the open
 * descriptor again before taking any bytes. Failures come back as values with a reason text, not
 * as exceptions for the caller to catch. Both paths can yield a stamp of device, inode, size and
 * modification time, by which a caller can tell whether the file on disk has changed.
 */
#include "foundation/json_file_store.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vesk {

FileStamp FileStamp::of(const struct stat& info) {
  return FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

// Goes through stat, so for a symbolic link the stamp is that of its target.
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

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

std::string sizeText(std::uint64_t bytes) {
  if (bytes < kMiB) return std::to_string(bytes) + " bytes";
  // Rounds up, so a file one byte over a 256 MiB limit is reported as 257 MiB and not as the limit
  // itself.
  return std::to_string((bytes + kMiB - 1) / kMiB) + " MiB";
}

// Why an entry of this type is not a file that can be read; nothing for a regular file.
std::optional<std::string> wrongTypeReason(mode_t mode) {
  if (S_ISREG(mode)) return std::nullopt;
  return "it is " + entryTypeName(mode) + ", not a file";
}

FileRead tooLarge(std::uint64_t size, std::uint64_t maxBytes) {
  return {ReadOutcome::tooLarge,
          {},
          "it is " + sizeText(size) + ", larger than the " + sizeText(maxBytes) + " limit for this file"};
}

// Reads an open file whole: a regular file of at most `maxBytes`, read no further than that.
FileRead readOpenFile(int fd, std::uint64_t maxBytes) {
  // Checks the type and size again on the descriptor, because another entry may have taken the
  // name after the caller's lstat.
  struct stat info {};
  if (::fstat(fd, &info) != 0) return {ReadOutcome::unreadable, {}, std::strerror(errno)};
  if (auto reason = wrongTypeReason(info.st_mode)) return {ReadOutcome::wrongType, {}, *reason};
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) return tooLarge(info.st_size, maxBytes);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  while (true) {
    // Leaves room for one byte more than the limit, so that growth shows. With a limit of 10 and
    // 10 bytes held, room is 1: reading 0 bytes means the end, reading 1 means too large. Room
    // never reaches 0 here, which would look like the end of the file.
    std::uint64_t room = maxBytes + 1 - bytes.size();
    ssize_t n = ::read(fd, buffer, static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buffer, room)));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return {ReadOutcome::unreadable, {}, std::strerror(errno)};
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
    // The file grew past the limit while it was read.
    if (bytes.size() > maxBytes) return tooLarge(bytes.size(), maxBytes);
  }
  // The stamp dates from before the first read, so a later change of size or time makes it differ
  // from the file's current stamp.
  return {ReadOutcome::read, std::move(bytes), {}, FileStamp::of(info)};
}

}  // namespace

FileRead readWholeFile(const std::filesystem::path& file, std::uint64_t maxBytes) {
  // A look before opening, so that a named pipe or a device is never opened at all.
  struct stat entry {};
  // lstat looks at a symbolic link itself, so the type check below refuses it instead of judging
  // its target.
  if (::lstat(file.c_str(), &entry) != 0) {
    if (errno == ENOENT) return {ReadOutcome::missing, {}, {}};
    return {ReadOutcome::unreadable, {}, std::strerror(errno)};
  }
  if (auto reason = wrongTypeReason(entry.st_mode)) return {ReadOutcome::wrongType, {}, *reason};
  if (static_cast<std::uint64_t>(entry.st_size) > maxBytes) return tooLarge(entry.st_size, maxBytes);
  // Whatever took its place since is not waited for, nor followed.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    // The file can also vanish between the lstat and the open; that still counts as missing.
    if (errno == ENOENT) return {ReadOutcome::missing, {}, {}};
    // O_NOFOLLOW makes open fail with ELOOP when the name is now a symbolic link. The dereference
    // holds because a link's mode always yields a reason.
    if (errno == ELOOP) return {ReadOutcome::wrongType, {}, *wrongTypeReason(S_IFLNK)};
    return {ReadOutcome::unreadable, {}, std::strerror(errno)};
  }
  FileRead read = readOpenFile(fd, maxBytes);
  ::close(fd);
  return read;
}

StoreError readError(const std::filesystem::path& file, const FileRead& read) {
  // Every outcome other than these two maps to unreadable, so callers handle a missing file before
  // asking for an error.
  auto kind = read.outcome == ReadOutcome::wrongType  ? StoreError::Kind::wrongType
              : read.outcome == ReadOutcome::tooLarge ? StoreError::Kind::tooLarge
                                                      : StoreError::Kind::unreadable;
  return StoreError{kind, "Could not read " + file.filename().string() + ": " + read.reason};
}

namespace {

constexpr std::size_t kUniqueLetters = 6;  // the X's of mkostemp

std::string temporaryPrefix(const std::filesystem::path& file) { return "." + file.filename().string() + "."; }

}  // namespace

bool isTemporaryName(const std::filesystem::path& file, std::string_view entryName) {
  std::string prefix = temporaryPrefix(file);
  // The exact length is checked first, so the tail tested below is exactly the six generated
  // characters. For "a.json", ".a.json.Xy12Zq" matches.
  if (entryName.size() != prefix.size() + kUniqueLetters || !entryName.starts_with(prefix)) return false;
  return std::all_of(entryName.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entryName.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

std::optional<StoreError> writeAtomically(const std::filesystem::path& file, const std::string& bytes,
                                          std::optional<FileStamp>* written) {
  auto failure = [&](const std::string& what) {
    return StoreError{StoreError::Kind::write, "Could not write " + file.filename().string() + ": " + what};
  };
  // The temporary file shares the target's folder because rename cannot cross file systems.
  // mkostemp overwrites the X's in place, so `pattern` then holds the real name used for unlink
  // and rename.
  std::string pattern = (file.parent_path() / (temporaryPrefix(file) + std::string(kUniqueLetters, 'X'))).string();
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return failure(std::strerror(errno));
  ::fchmod(fd, 0600);
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    // write may take only part of the data, so the loop advances by what was accepted.
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Copied before close and unlink, either of which may change errno.
      std::string reason = std::strerror(errno);
      ::close(fd);
      ::unlink(pattern.c_str());
      return failure(reason);
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  // Synced before the rename, so the final name is not given to contents that have yet to reach
  // the disk.
  bool synced = ::fsync(fd) == 0;
  std::string reason = synced ? std::string() : std::strerror(errno);
  struct stat info {};
  // Renaming keeps the inode, size and modification time, so this stamp also fits the final file.
  // It is set even if a later step fails, so it counts only when no error is returned.
  if (synced && written) *written = ::fstat(fd, &info) == 0 ? std::optional(FileStamp::of(info)) : std::nullopt;
  // close runs in either case, but its error is reported only if fsync succeeded, which keeps the
  // first reason.
  if (::close(fd) != 0 && synced) {
    synced = false;
    reason = std::strerror(errno);
  }
  if (!synced) {
    ::unlink(pattern.c_str());
    return failure(reason);
  }
  // Readers see either the old file or the complete new one; if this fails, the old file stays as
  // it was.
  if (::rename(pattern.c_str(), file.c_str()) != 0) {
    std::string reason = std::strerror(errno);
    ::unlink(pattern.c_str());
    return failure(reason);
  }
  return std::nullopt;
}

}  // namespace vesk::store_detail
