#pragma once
// The file metadata search of the running application, over the process's LiveFileIndex.
// Main thread only.
#include <memory>

#include "platform/file_index/live_file_index.hpp"
#include "platform/file_metadata_query.hpp"

namespace vesk::fileindex {

class IndexedFileSearch final : public FileMetadataSearch {
 public:
  explicit IndexedFileSearch(LiveFileIndex& index) : index_(index) {}
  std::variant<std::unique_ptr<FileMetadataQuery>, FileQueryError> makeQuery(FileQueryRequest request) override;

 private:
  LiveFileIndex& index_;
};

}  // namespace vesk::fileindex
