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

std::string collectionName(const std::filesystem::path& file) { return file.filename().stem().string(); }

std::string failureMessage(const std::filesystem::path& file, const SnippetArchiveError& error) {
  return file.filename().string() + ": " + error.message;
}

std::variant<SnippetCollection, SnippetArchiveError> importSnippetArchive(
    const std::filesystem::path& file, const std::filesystem::path& temporaryFolder,
    const SnippetArchiveLimits& limits) {
  const std::filesystem::path folder = temporaryFolder / newUUID();
  if (::mkdir(folder.c_str(), 0700) != 0) {  // fails when the name exists: the folder is ours alone
    return SnippetArchiveError{SnippetArchiveError::Kind::workFolder,
                               "Could not create the folder " + folder.string() + ": " + std::strerror(errno) + "."};
  }
  WorkFolder work{folder};
  if (auto error = unpackSnippetArchive(file, folder, limits)) return *error;
  try {
    return SnippetImporter::importCollection(folder, collectionName(file));
  } catch (const SnippetImporter::ImportError&) {
    return SnippetArchiveError{SnippetArchiveError::Kind::noSnippets, kNoImportableSnippets};
  }
}

}  // namespace vesk
