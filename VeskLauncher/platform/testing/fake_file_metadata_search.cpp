/*
 * Hands out queries that do no searching: each is a thin front over a QueryState shared with the
 * test's list. The query writes its calls into that state, and the test pushes results back
 * through gather() and finish(), which call the stored handlers. Sharing keeps the state readable
 * after the query is destroyed.
 */
#include "platform/testing/fake_file_metadata_search.hpp"

namespace vesk::testing {

namespace {

class FakeQuery final : public FileMetadataQuery {
 public:
  explicit FakeQuery(std::shared_ptr<FakeFileMetadataSearch::QueryState> state) : state_(std::move(state)) {}
  ~FakeQuery() override { state_->destroyed = true; }

  void start(Handlers handlers) override {
    state_->started = true;
    state_->handlers = std::move(handlers);
  }
  void stop() override {
    state_->stopped = true;
    state_->handlers = {};
  }
  void disableUpdates() override { state_->updatesDisabled = true; }
  void enableUpdates() override { state_->updatesDisabled = false; }
  std::size_t resultCount() const override { return state_->results.size(); }
  FileMetadataItem result(std::size_t index) const override {
    // Reads made before disableUpdates() are counted, not refused; an index past the end throws
    // from at().
    if (!state_->updatesDisabled) ++state_->readsWhileUpdating;
    return state_->results.at(index);
  }

 private:
  std::shared_ptr<FakeFileMetadataSearch::QueryState> state_;
};

}  // namespace

void FakeFileMetadataSearch::QueryState::gather(std::vector<FileMetadataItem> items) {
  results = std::move(items);
  // The handler is copied because it may call stop(), which clears the stored handlers while this
  // one is still running. The results are replaced even when the query is not running; only the
  // call is skipped.
  const auto handler = handlers.gatheringProgress;
  if (running() && handler) handler();
}

void FakeFileMetadataSearch::QueryState::finish(std::vector<FileMetadataItem> items) {
  results = std::move(items);
  const auto handler = handlers.finishedGathering;
  if (running() && handler) handler();
}

std::variant<std::unique_ptr<FileMetadataQuery>, FileQueryError> FakeFileMetadataSearch::makeQuery(
    FileQueryRequest request) {
  if (rejects) return FileQueryError{"The file search query cannot be read."};
  auto state = std::make_shared<QueryState>();
  state->request = std::move(request);
  queries.push_back(state);
  return std::make_unique<FakeQuery>(std::move(state));
}

}  // namespace vesk::testing
