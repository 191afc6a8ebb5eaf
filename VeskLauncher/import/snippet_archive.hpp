#pragma once
// Unpacks a snippet export (a zip archive) into a folder, keeping only what an export can hold:
// plain files at the archive's root. Plain C++, no Qt; any thread, one archive per call.
// Nothing is ever written outside the folder, and the caps bound the disk space it may take.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace vesk {

struct SnippetArchiveLimits {
  std::uint64_t maxEntryBytes = 1ull << 20;   // larger entries are skipped
  std::uint64_t maxTotalBytes = 64ull << 20;  // more than this in all fails the whole archive
};

struct SnippetArchiveError {
  enum class Kind { unreadable, noSnippets, tooLarge, workFolder, stopped };
  Kind kind;
  std::string message;
  bool operator==(const SnippetArchiveError&) const = default;
};

// The message for a file that is not a readable archive or holds nothing to import.
inline constexpr const char* kNoImportableSnippets = "The file holds no snippets that can be imported.";

// Told how far an import has come, from 0 to 1; returning false stops it (Kind::stopped).
using ImportProgress = std::function<bool(double fraction)>;

// Whether `name` is an entry the unpacker writes: one plain file name, nothing that leaves the folder.
bool isPlainEntryName(const std::string& name);

// Writes the archive's root-level regular files into `folder` (which must exist and be empty),
// each created exclusively and never through a link. Skips directories, nested or unsafe names,
// links, devices, FIFOs and entries over the per-entry cap. `progress` is told after each entry
// how much of the archive file has been read.
std::optional<SnippetArchiveError> unpackSnippetArchive(const std::filesystem::path& archive,
                                                        const std::filesystem::path& folder,
                                                        const SnippetArchiveLimits& limits = {},
                                                        const ImportProgress& progress = {});

}  // namespace vesk
