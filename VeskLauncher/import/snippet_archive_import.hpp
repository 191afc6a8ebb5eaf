#pragma once
// Imports one snippet export file: unpacks it into a fresh private folder under the temporary
// folder, reads the collection from there and removes the folder again on every path.
// Plain C++, no Qt; any thread.
#include <filesystem>
#include <string>
#include <variant>

#include "content/snippet.hpp"
#include "import/snippet_archive.hpp"

namespace vesk {

// The name a collection imported from `file` gets: its file name without the last extension.
std::string collectionName(const std::filesystem::path& file);

// What the user reads when `file` could not be imported: "Work.zip: <what went wrong>".
std::string failureMessage(const std::filesystem::path& file, const SnippetArchiveError& error);

// The collection held by the export `file`, or why there is none. `temporaryFolder` is where the
// work folder (named by a new UUID, mode 0700) is made. `progress` hears of the unpacking as the
// first half of the work and of reading the snippets as the second.
std::variant<SnippetCollection, SnippetArchiveError> importSnippetArchive(const std::filesystem::path& file,
                                                                          const std::filesystem::path& temporaryFolder,
                                                                          const SnippetArchiveLimits& limits = {},
                                                                          const ImportProgress& progress = {});

}  // namespace vesk
