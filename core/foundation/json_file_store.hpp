#pragma once
// One typed JSON file in the data folder: read once and cached, written whole and
// atomically (pretty, sorted keys, 0600). A file that cannot be decoded or read is moved
// aside as "<name>.corrupt"; a file that could not be moved aside is never overwritten.
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/data_folder.hpp"
#include "foundation/json_read.hpp"
#include "foundation/json_writer.hpp"
#include "foundation/store_error.hpp"

namespace vesk {

namespace store_detail {
// Outcome of reading a file's bytes.
enum class ReadOutcome { read, missing, unreadable };
struct FileRead {
  ReadOutcome outcome;
  std::string bytes;
  std::string reason;
};
FileRead readWholeFile(const std::filesystem::path& file);
// Moves `file` to "<file>.corrupt", replacing an older one. False when it could not.
bool setAside(const std::filesystem::path& file);
// Writes through a unique temporary file in the same folder, fsync, rename; mode 0600.
std::optional<StoreError> writeAtomically(const std::filesystem::path& file, const std::string& bytes);
// Whether `entryName` is a name writeAtomically gives its temporary files for `file`:
// ".<file name>." and six letters or digits.
bool isTemporaryName(const std::filesystem::path& file, std::string_view entryName);
}  // namespace store_detail

template <class T>
class JSONFileStore {
 public:
  explicit JSONFileStore(std::string fileName, std::optional<std::filesystem::path> directory = std::nullopt)
      : fileURL_((directory ? *directory : Paths::dataDirectory()) / fileName),
        queueLabel_("JSONFileStore." + fileName) {}

  JSONFileStore(const JSONFileStore&) = delete;
  JSONFileStore& operator=(const JSONFileStore&) = delete;

  const std::filesystem::path& fileURL() const { return fileURL_; }
  const std::string& queueLabel() const { return queueLabel_; }

  std::optional<StoreError> lastError() const {
    std::lock_guard lock(errorMutex_);
    return lastError_;
  }

  // The stored value, or nothing when the file is missing or could not be used. Reads the
  // file only the first time; later calls answer from the cache.
  std::optional<T> load() {
    std::lock_guard lock(queue_);
    if (hasLoaded_) return cached_;
    hasLoaded_ = true;
    auto read = store_detail::readWholeFile(fileURL_);
    if (read.outcome == store_detail::ReadOutcome::missing) return std::nullopt;
    if (read.outcome == store_detail::ReadOutcome::unreadable) {
      setError(StoreError{StoreError::Kind::unreadable, "Could not read " + fileURL_.filename().string() + ": " + read.reason});
      keepFile_ = !store_detail::setAside(fileURL_);
      return std::nullopt;
    }
    try {
      json document = parseJson(read.bytes);
      T value = document.get<T>();
      cached_ = std::move(value);
      return cached_;
    } catch (const std::exception& e) {
      setError(StoreError{StoreError::Kind::decoding, "Could not decode " + fileURL_.filename().string() + ": " + e.what()});
      keepFile_ = !store_detail::setAside(fileURL_);
      return std::nullopt;
    }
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
        setError(StoreError{StoreError::Kind::write, "Did not save " + fileURL_.filename().string() +
                                                         " because the existing file could not be read or moved aside."});
        return;
      }
      keepFile_ = false;
    }
    std::string bytes;
    try {
      bytes = writeJson(json(value), kFileJson);
    } catch (const std::exception& e) {
      setError(StoreError{StoreError::Kind::encoding, "Could not encode " + fileURL_.filename().string() + ": " + e.what()});
      return;
    }
    if (!Paths::createPrivateDirectory(fileURL_.parent_path())) {
      setError(StoreError{StoreError::Kind::folder, "Could not create the folder " + fileURL_.parent_path().string() + "."});
      return;
    }
    auto failure = store_detail::writeAtomically(fileURL_, bytes);
    setError(failure);
  }

  // Forgets the value and deletes the file.
  void remove() {
    std::lock_guard lock(queue_);
    cached_.reset();
    hasLoaded_ = true;
    keepFile_ = false;
    std::error_code ignored;
    std::filesystem::remove(fileURL_, ignored);
  }

 private:
  void setError(std::optional<StoreError> error) {
    std::lock_guard lock(errorMutex_);
    lastError_ = std::move(error);
  }

  std::filesystem::path fileURL_;
  std::string queueLabel_;
  std::mutex queue_;  // serialises load, save and remove, like a serial queue
  std::optional<T> cached_;
  bool hasLoaded_ = false;
  bool keepFile_ = false;
  mutable std::mutex errorMutex_;
  std::optional<StoreError> lastError_;
};

}  // namespace vesk
