/*
 * Reads the chosen archives one after another, then hands the collections over to the pane. A file
 * that can't be read is passed over and the rest still go on; only a stop ends the run early.
 */
#include "settings/panes/snippets/snippet_files_import.hpp"

#include <variant>

#include "import/snippet_archive_import.hpp"

namespace vesk {

ImportedFiles importSnippetFiles(const std::vector<std::filesystem::path>& files,
                                 const std::filesystem::path& temporaryFolder, const SnippetArchiveLimits& limits,
                                 const FilesImportProgress& progress) {
  ImportedFiles imported;
  for (std::size_t index = 0; index < files.size(); ++index) {
    const auto& file = files[index];
    ImportProgress ofFile;
    // The second of four files, half read, gives (1 + 0.5) / 4 = 0.375. Without a progress
    // function ofFile stays empty, because calling an empty std::function throws.
    if (progress)
      ofFile = [&](double fraction) { return progress(file, (double(index) + fraction) / double(files.size())); };
    auto result = importSnippetArchive(file, temporaryFolder, limits, ofFile);
    if (auto* collection = std::get_if<SnippetCollection>(&result)) {
      imported.collections.push_back(std::move(*collection));
    } else if (const auto& error = std::get<SnippetArchiveError>(result);
               error.kind == SnippetArchiveError::Kind::stopped) {
      imported.stopped = true;
      // The collections read so far are returned too, so the caller must check `stopped` before
      // applying them.
      return imported;
    } else {
      imported.lastFailure = failureMessage(file, error);
    }
  }
  return imported;
}

void applyImportedFiles(ImportedFiles imported, SnippetsPaneState& state, std::vector<SnippetCollection>& collections) {
  for (auto& collection : imported.collections) addImportedCollection(state, collections, std::move(collection));
  // Without a new failure, an importError already in the state stays.
  if (imported.lastFailure) state.importError = std::move(imported.lastFailure);
}

}  // namespace vesk
