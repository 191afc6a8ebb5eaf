/*
 * Prepares the file picker's request and, once an import has run, publishes its outcome to the
 * model.
 */
#include "settings/panes/snippets/alfred_import_action.hpp"

namespace vesk {

PickRequest alfredImportRequest() {
  PickRequest request;
  request.kind = PickRequest::Kind::files;
  request.nameFilters = {"*.alfredsnippets", "*.zip"};
  request.severalAtOnce = true;
  return request;
}

void addImportedFiles(AppModel& model, SnippetsPaneState& state, ImportedFiles imported) {
  // A copy: the model stays untouched until set() below.
  auto collections = model.snippetCollections.get();
  const std::size_t before = collections.size();
  applyImportedFiles(std::move(imported), state, collections);
  // An unchanged count means nothing was appended, so the model is not set.
  if (collections.size() != before) model.snippetCollections.set(std::move(collections));
}

}  // namespace vesk
