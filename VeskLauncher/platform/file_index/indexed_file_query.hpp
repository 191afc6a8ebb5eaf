#pragma once
// One query over the LiveFileIndex, seen as a FileMetadataQuery: it keeps the latest batch
// and holds new ones back while updates are disabled. Main thread only.
#include <optional>

#include "platform/file_index/live_file_index.hpp"
#include "platform/file_metadata_query.hpp"

namespace vesk::fileindex {

class IndexedFileQuery final : public FileMetadataQuery {
 public:
  IndexedFileQuery(LiveFileIndex& index, MetadataPredicate predicate, FileQueryRequest request);
  ~IndexedFileQuery() override { stop(); }

  void start(Handlers handlers) override;
  void stop() override;
  void disableUpdates() override { updatesDisabled_ = true; }
  void enableUpdates() override;
  std::size_t resultCount() const override { return results_.size(); }
  FileMetadataItem result(std::size_t index) const override { return results_.at(index); }

 private:
  struct Batch {
    std::vector<FileMetadataItem> items;
    bool final = false;
  };
  void take(Batch batch);

  LiveFileIndex& index_;
  MetadataPredicate predicate_;
  FileQueryRequest request_;
  Handlers handlers_;
  std::optional<LiveFileIndex::Token> token_;
  bool updatesDisabled_ = false;
  std::optional<Batch> heldBack_;
  std::vector<FileMetadataItem> results_;
};

}  // namespace vesk::fileindex
