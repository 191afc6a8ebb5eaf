/*
 * Turns one export file into a collection in two stages that share a work folder: the archive is
 * unpacked into it, then the importer reads the collection back. The first stage reports failure
 * by its return value and the second by an exception; both end as a SnippetArchiveError in the
 * returned variant.
 */
#include "import/snippet_archive_import.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "content/snippet_import.hpp"
#include "foundation/uuid.hpp"

namespace vesk {
namespace {

// Removes the work folder and everything in it when the import ends, however it ends.
struct WorkFolder {
  std::filesystem::path path;
  ~WorkFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

// Only the last extension goes: "team.v2.zip" gives "team.v2".
std::string collectionName(const std::filesystem::path& file) { return file.filename().stem().string(); }

std::string failureMessage(const std::filesystem::path& file, const SnippetArchiveError& error) {
  return file.filename().string() + ": " + error.message;
}

std::variant<SnippetCollection, SnippetArchiveError> importSnippetArchive(const std::filesystem::path& file,
                                                                          const std::filesystem::path& temporaryFolder,
                                                                          const SnippetArchiveLimits& limits,
                                                                          const ImportProgress& progress) {
  const std::filesystem::path folder = temporaryFolder / newUUID();
  if (::mkdir(folder.c_str(), 0700) != 0) {  // fails when the name exists: the folder is ours alone
    return SnippetArchiveError{SnippetArchiveError::Kind::workFolder,
                               "Could not create the folder " + folder.string() + ": " + std::strerror(errno) + "."};
  }
  // Made only after mkdir succeeded, so a folder that was already there is never removed.
  WorkFolder work{folder};
  ImportProgress unpacking;
  SnippetImporter::ReadProgress reading;
  // Without a callback both wrappers stay empty; a wrapper around an empty function would throw
  // when called.
  if (progress) {
    unpacking = [&](double fraction) { return progress(fraction / 2); };
    // Reading 3 of 4 gives 0.5 + 0.75 / 2 = 0.875.
    reading = [&](std::size_t read, std::size_t total) { return progress(0.5 + double(read) / double(total) / 2); };
  }
  if (auto error = unpackSnippetArchive(file, folder, limits, unpacking)) return *error;
  try {
    return SnippetImporter::importCollection(folder, collectionName(file), reading);
  } catch (const SnippetImporter::ImportError& error) {
    // A stop keeps its own kind; the other import errors share one message, whatever their cause.
    if (error.kind() == SnippetImporter::ImportError::Kind::stopped)
      return SnippetArchiveError{SnippetArchiveError::Kind::stopped, error.what()};
    return SnippetArchiveError{SnippetArchiveError::Kind::noSnippets, kNoImportableSnippets};
  }
}

}  // namespace vesk
