#pragma once
// "Import Alfred…" once the user has chosen files: imports each in order, appends and selects
// every collection that came out and keeps the last failure for the pane's alert. Main thread
// (it changes the pane's state and the collections the caller hands in).
#include <filesystem>
#include <vector>

#include "content/snippet.hpp"
#include "import/snippet_archive.hpp"
#include "settings/panes/snippets/snippets_pane_state.hpp"

namespace vesk {

void importSnippetFiles(const std::vector<std::filesystem::path>& files, const std::filesystem::path& temporaryFolder,
                        SnippetsPaneState& state, std::vector<SnippetCollection>& collections,
                        const SnippetArchiveLimits& limits = {});

}  // namespace vesk
