#pragma once
// One typed JSON file in the data folder: read once and cached, written whole and
// atomically (pretty, sorted keys, 0600). A file that cannot be decoded or read, that is
// larger than the store reads, or that is not a regular file (a folder, a symbolic link, a
// named pipe…) is moved aside as "<name>.corrupt" (".corrupt.1", … beside older copies); a
// file that could not be moved aside is never overwritten. Opening the file never waits.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

#include <nlohmann/json.hpp>

#include "foundation/data_folder.hpp"
#include "foundation/json_read.hpp"
#include "foundation/json_writer.hpp"
#include "foundation/set_aside.hpp"
#include "foundation/store_error.hpp"

namespace vesk {

// What a store reads at most unless told otherwise: far more than any file of ours holds, so
// that a larger one is something else and is set aside unread.
inline constexpr std::uint64_t kMaxDataFileBytes = std::uint64_t{256} << 20;

// Which version of a file is on disk. Every write replaces the file by a new one (a new
// inode), whoever writes it, so an unchanged stamp means an unchanged file.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};

  static FileStamp of(const struct stat& info);
  // The file's stamp now; nothing when it is missing or cannot be looked at.
  static std::optional<FileStamp> current(const std::filesystem::path& file);
  bool operator==(const FileStamp& other) const;
};

namespace store_detail {
// Outcome of reading a file's bytes. wrongType: not a regular file (a symbolic link
// included); tooLarge: more bytes than the reader takes.
enum class ReadOutcome { read, missing, unreadable, wrongType, tooLarge };
struct FileRead {
  ReadOutcome outcome;
  std::string bytes;
  std::string reason;              // why it was not read, as "it is a named pipe, not a file"
  std::optional<FileStamp> stamp;  // of the file read
};
// Reads the regular file `file` whole when it holds at most `maxBytes`. Anything else is
// refused without reading it, and without waiting: a named pipe, a device or a socket is
// never opened, a symbolic link never followed.
FileRead readWholeFile(const std::filesystem::path& file, std::uint64_t maxBytes);
// The store's error for a read that failed, naming the file.
StoreError readError(const std::filesystem::path& file, const FileRead& read);
// Writes through a unique temporary file in the same folder, fsync, rename; mode 0600.
// `written`, when given, receives the stamp of the file written.
std::optional<StoreError> writeAtomically(const std::filesystem::path& file, const std::string& bytes,
                                          std::optional<FileStamp>* written = nullptr);
// Whether `entryName` is a name writeAtomically gives its temporary files for `file`:
// ".<file name>." and six letters or digits.
bool isTemporaryName(const std::filesystem::path& file, std::string_view entryName);
}  // namespace store_detail

template <class T>
class JSONFileStore {
 public:
  // A file of more than `maxBytes` is set aside unread.
  explicit JSONFileStore(std::string fileName, std::optional<std::filesystem::path> directory = std::nullopt,
                         std::uint64_t maxBytes = kMaxDataFileBytes)
      : fileURL_((directory ? *directory : Paths::dataDirectory()) / fileName),
        queueLabel_("JSONFileStore." + fileName),
        maxBytes_(maxBytes) {}

  JSONFileStore(const JSONFileStore&) = delete;
  JSONFileStore& operator=(const JSONFileStore&) = delete;

  const std::string& queueLabel() const { return queueLabel_; }

  std::optional<StoreError> lastError() const {
    std::lock_guard lock(errorMutex_);
    return lastError_;
  }

  // What the last read of the file moved aside (or could not); nothing when it set nothing aside.
  std::optional<SetAsideFile> lastSetAside() const {
    std::lock_guard lock(errorMutex_);
    return lastSetAside_;
  }

  // The stored value, or nothing when the file is missing or could not be used. Reads the
  // file only the first time; later calls answer from the cache.
  std::optional<T> load() {
    std::lock_guard lock(queue_);
    if (hasLoaded_) return cached_;
    hasLoaded_ = true;
    cached_ = readFile();
    return cached_;
  }

  // The file as it is now, read afresh and not kept: for a caller that holds the value
  // itself. Errors and setting a damaged file aside are as in load().
  std::optional<T> read() {
    std::lock_guard lock(queue_);
    return readFile();
  }

  // The file's value if it reads and decodes, for a glance before the store is loaded: nothing
  // else happens, a damaged file is left where it is for load() to report and set aside.
  std::optional<T> peek() const {
    auto read = store_detail::readWholeFile(fileURL_, maxBytes_);
    if (read.outcome != store_detail::ReadOutcome::read) return std::nullopt;
    try {
      return decodeDocument(read.bytes, DocumentOf<T>{});
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }

  // The file as this store last read or wrote it; nothing before either or when it was missing.
  std::optional<FileStamp> stamp() const {
    std::lock_guard lock(errorMutex_);
    return stamp_;
  }

  // Caches the value and writes the whole file. Failures are recorded in lastError().
  void save(const T& value) {
    std::lock_guard lock(queue_);
    cached_ = value;
    hasLoaded_ = true;
    if (keepFile_) {
      // The file on disk could not be read or decoded and could not be moved aside:
      // writing now would destroy it.
      if (std::filesystem::exists(std::filesystem::symlink_status(fileURL_))) {
        setError(
            StoreError{StoreError::Kind::write, "Did not save " + fileURL_.filename().string() +
                                                    " because the existing file could not be read or moved aside."});
        return;
      }
      keepFile_ = false;
    }
    std::string bytes;
    try {
      bytes = writeJson(json(value), kFileJson);
    } catch (const std::exception& e) {
      setError(
          StoreError{StoreError::Kind::encoding, "Could not encode " + fileURL_.filename().string() + ": " + e.what()});
      return;
    }
    if (auto problem = Paths::createPrivateDirectory(fileURL_.parent_path())) {
      setError(StoreError{StoreError::Kind::folder, problem->message});
      return;
    }
    std::optional<FileStamp> written;
    auto failure = store_detail::writeAtomically(fileURL_, bytes, &written);
    setError(failure);
    if (!failure) setStamp(written);
  }

  // Forgets the value and deletes the file.
  void remove() {
    std::lock_guard lock(queue_);
    cached_.reset();
    hasLoaded_ = true;
    keepFile_ = false;
    std::error_code ignored;
    std::filesystem::remove(fileURL_, ignored);
    setStamp(std::nullopt);
  }

 private:
  std::optional<T> readFile() {
    auto read = store_detail::readWholeFile(fileURL_, maxBytes_);
    setStamp(read.stamp);
    recordSetAside(std::nullopt);
    if (read.outcome == store_detail::ReadOutcome::missing) return std::nullopt;
    if (read.outcome != store_detail::ReadOutcome::read) {
      moveAside(store_detail::readError(fileURL_, read));
      return std::nullopt;
    }
    try {
      return decodeDocument(read.bytes, DocumentOf<T>{});
    } catch (const std::exception& e) {
      moveAside(
          StoreError{StoreError::Kind::decoding, "Could not decode " + fileURL_.filename().string() + ": " + e.what()});
      return std::nullopt;
    }
  }

  void moveAside(StoreError error) {
    setError(error);
    SetAsideFile moved = setAside(fileURL_, std::move(error));
    keepFile_ = !moved.copy;
    recordSetAside(std::move(moved));
  }

  void recordSetAside(std::optional<SetAsideFile> setAside) {
    std::lock_guard lock(errorMutex_);
    lastSetAside_ = std::move(setAside);
  }

  void setStamp(std::optional<FileStamp> stamp) {
    std::lock_guard lock(errorMutex_);
    stamp_ = stamp;
  }

  void setError(std::optional<StoreError> error) {
    std::lock_guard lock(errorMutex_);
    lastError_ = std::move(error);
  }

  std::filesystem::path fileURL_;
  std::string queueLabel_;
  std::uint64_t maxBytes_;
  std::mutex queue_;  // serialises load, save and remove, like a serial queue
  std::optional<T> cached_;
  bool hasLoaded_ = false;
  bool keepFile_ = false;
  mutable std::mutex errorMutex_;  // guards lastError_, lastSetAside_ and stamp_
  std::optional<StoreError> lastError_;
  std::optional<SetAsideFile> lastSetAside_;
  std::optional<FileStamp> stamp_;
};

}  // namespace vesk
