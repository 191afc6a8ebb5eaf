/*
 * Keeps the latest batch of one index query and tells the handlers of it. Batches come through the
 * callback given in start(), and go to take() at once or wait in heldBack_ until updates are
 * enabled again.
 */
#include "platform/file_index/indexed_file_query.hpp"

namespace vesk::fileindex {

IndexedFileQuery::IndexedFileQuery(LiveFileIndex& index, MetadataPredicate predicate, FileQueryRequest request)
    : index_(index), predicate_(std::move(predicate)), request_(std::move(request)) {}

void IndexedFileQuery::start(Handlers handlers) {
  // The token is never cleared, so a query starts once; start() after stop() does nothing.
  if (token_) return;
  handlers_ = std::move(handlers);
  token_ = index_.startQuery(predicate_, request_.scopes, request_.resultWindow, request_.batchingInterval,
                             [this](std::vector<FileMetadataItem> items, bool final) {
                               Batch batch{std::move(items), final};
                               if (updatesDisabled_) {
                                 // A newer batch replaces the one held, so enabling updates gives
                                 // one call.
                                 heldBack_ = std::move(batch);
                               } else {
                                 take(std::move(batch));
                               }
                             });
}

void IndexedFileQuery::stop() {
  if (token_) index_.stopQuery(*token_);
  handlers_ = {};
  heldBack_.reset();
}

void IndexedFileQuery::enableUpdates() {
  updatesDisabled_ = false;
  if (!heldBack_) return;
  // Emptied before the handler runs, as the handler may destroy this query.
  Batch batch = std::move(*heldBack_);
  heldBack_.reset();
  take(std::move(batch));
}

void IndexedFileQuery::take(Batch batch) {
  results_ = std::move(batch.items);
  // The handler may stop or even destroy this query; nothing of it is touched afterwards.
  const std::function<void()> handler = batch.final ? handlers_.finishedGathering : handlers_.gatheringProgress;
  if (handler) handler();
}

}  // namespace vesk::fileindex
