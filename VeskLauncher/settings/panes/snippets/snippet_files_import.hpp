#pragma once
// "Import Alfred…" once the user has chosen files, in two halves: importSnippetFiles reads every
// file in order (any thread: it touches nothing but the files and the temporary folder), and
// applyImportedFiles appends and selects what came out and keeps the last failure for the
// pane's alert (main thread: it changes the pane's state and the collections handed in).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/snippet.hpp"
#include "import/snippet_archive.hpp"
#include "settings/panes/snippets/snippets_pane_state.hpp"

namespace vesk {

struct ImportedFiles {
  std::vector<SnippetCollection> collections;  // in the order of the files
  std::optional<std::string> lastFailure;      // "Work.zip: <what went wrong>"
  bool stopped = false;                        // `progress` asked to stop; nothing is to be applied
};

// How far the import of the chosen files has come: the file being read and the share of all
// the work done, from 0 to 1. Returning false stops the import.
using FilesImportProgress = std::function<bool(const std::filesystem::path& file, double fraction)>;

ImportedFiles importSnippetFiles(const std::vector<std::filesystem::path>& files,
                                 const std::filesystem::path& temporaryFolder, const SnippetArchiveLimits& limits = {},
                                 const FilesImportProgress& progress = {});

void applyImportedFiles(ImportedFiles imported, SnippetsPaneState& state, std::vector<SnippetCollection>& collections);

}  // namespace vesk
