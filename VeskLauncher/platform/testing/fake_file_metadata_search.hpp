#pragma once
// A file metadata search whose queries gather only what a test hands them. The test keeps a
// handle to every query made, so it can see what was asked and whether the query still runs
// after its owner dropped it.
#include <memory>
#include <vector>

#include "platform/file_metadata_query.hpp"

namespace vesk::testing {

class FakeFileMetadataSearch final : public FileMetadataSearch {
 public:
  // What a test sees of one query.
  struct QueryState {
    FileQueryRequest request;
    FileMetadataQuery::Handlers handlers;
    std::vector<FileMetadataItem> results;
    bool started = false;
    bool stopped = false;
    bool destroyed = false;
    bool updatesDisabled = false;
    int readsWhileUpdating = 0;  // results read while updates were enabled

    bool running() const { return started && !stopped && !destroyed; }
    // Replaces the results and announces progress (or the end) as the platform would.
    void gather(std::vector<FileMetadataItem> items);
    void finish(std::vector<FileMetadataItem> items);
  };

  std::variant<std::unique_ptr<FileMetadataQuery>, FileQueryError> makeQuery(FileQueryRequest request) override;

  std::vector<std::shared_ptr<QueryState>> queries;
  bool rejects = false;  // every query text is refused as unreadable
};

}  // namespace vesk::testing
