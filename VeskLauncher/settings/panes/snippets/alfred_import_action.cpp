#include "settings/panes/snippets/alfred_import_action.hpp"

#include "settings/panes/snippets/snippet_files_import.hpp"

namespace vesk {

PickRequest alfredImportRequest() {
  PickRequest request;
  request.kind = PickRequest::Kind::files;
  request.nameFilters = {"*.alfredsnippets", "*.zip"};
  request.severalAtOnce = true;
  return request;
}

void importAlfredSnippets(FilePicker& picker, AppModel& model, SnippetsPaneState& state,
                          const std::filesystem::path& temporaryFolder) {
  const auto files = picker.choose(alfredImportRequest());
  if (files.empty()) return;
  auto collections = model.snippetCollections.get();
  const std::size_t before = collections.size();
  importSnippetFiles(files, temporaryFolder, state, collections);
  if (collections.size() != before) model.snippetCollections.set(std::move(collections));
}

}  // namespace vesk
