#include "settings/panes/snippets/snippet_files_import.hpp"

#include <variant>

#include "import/snippet_archive_import.hpp"

namespace vesk {

void importSnippetFiles(const std::vector<std::filesystem::path>& files, const std::filesystem::path& temporaryFolder,
                        SnippetsPaneState& state, std::vector<SnippetCollection>& collections,
                        const SnippetArchiveLimits& limits) {
  for (const auto& file : files) {
    auto result = importSnippetArchive(file, temporaryFolder, limits);
    if (auto* collection = std::get_if<SnippetCollection>(&result)) {
      addImportedCollection(state, collections, std::move(*collection));
    } else {
      state.importError = failureMessage(file, std::get<SnippetArchiveError>(result));
    }
  }
}

}  // namespace vesk
