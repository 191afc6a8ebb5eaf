#pragma once
// The file metadata index that the file search asks: a query text in the index's own query
// language, the folders to search, and results gathered in the background, announced on the
// main thread in batches and once more when gathering ends. Main thread only. The real index
// is IndexedFileSearch (platform/file_index); tests use FakeFileMetadataSearch.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vesk {

// One result as the index describes it.
struct FileMetadataItem {
  std::optional<std::string> path;
  std::optional<std::string> displayName;
  std::vector<std::string> contentTypeTree;  // every content type the item conforms to
  bool operator==(const FileMetadataItem&) const = default;
};

// A running query. Its handlers run on the main thread, never inside the call that started
// it; after stop() (or destruction) none runs again.
class FileMetadataQuery {
 public:
  struct Handlers {
    std::function<void()> gatheringProgress;  // more results were gathered
    std::function<void()> finishedGathering;  // the results are complete
  };

  virtual ~FileMetadataQuery() = default;
  virtual void start(Handlers handlers) = 0;
  virtual void stop() = 0;
  // While updates are disabled the results do not change.
  virtual void disableUpdates() = 0;
  virtual void enableUpdates() = 0;
  // The results so far, most recently used first.
  virtual std::size_t resultCount() const = 0;
  virtual FileMetadataItem result(std::size_t index) const = 0;
};

struct FileQueryRequest {
  std::string queryText;
  std::vector<std::string> scopes;  // absolute folder paths; missing folders hold nothing
  // How many of the leading results the caller reads; the index may hand over no more.
  std::size_t resultWindow = 0;
  std::chrono::milliseconds batchingInterval{50};
};

// The query text could not be read.
struct FileQueryError {
  std::string message;
  bool operator==(const FileQueryError&) const = default;
};

class FileMetadataSearch {
 public:
  virtual ~FileMetadataSearch() = default;
  // A query ready to start, or the reason its text cannot be read.
  virtual std::variant<std::unique_ptr<FileMetadataQuery>, FileQueryError> makeQuery(FileQueryRequest request) = 0;
};

}  // namespace vesk
