/*
 * Streams a zip through libarchive one entry at a time and writes the accepted ones to disk. Each
 * header goes through the progress callback, the type, name and declared-size checks, then an
 * exclusive create; the data follows in blocks of at most 64 KiB, counted against both caps. An
 * entry that fails a check or its own cap is dropped and the loop goes on, while a fatal header, a
 * stop, the total cap or a failed write ends the run. Files finished before such an end stay in
 * the folder for the caller to clear.
 */
#include "import/snippet_archive.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <memory>

#include "import/archive_library.hpp"

namespace vesk {
namespace {

using ArchivePtr = std::unique_ptr<archive, decltype(&archive_read_free)>;

const char* const kTooLarge = "The archive is too large to import.";
const char* const kStopped = "The import was stopped.";

// Closes the file on every path; removes it unless kept.
struct OutputFile {
  int fd = -1;
  std::filesystem::path path;
  // False until the entry is complete, so an early return in mid-copy deletes the partial file.
  bool keep = false;
  ~OutputFile() {
    if (fd >= 0) ::close(fd);
    // When the open failed, the path may name the file of an earlier entry, which must stay.
    if (!keep && fd >= 0) {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
    }
  }
};

// A write may take fewer bytes than asked, so the rest is offered again from where it stopped.
bool writeAll(int fd, const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = ::write(fd, bytes, count);
    if (written < 0) return false;
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
  return true;
}

// A hard link can carry the regular file type, so the type alone does not rule links out.
bool isRegularEntry(const ArchiveLibrary& zip, archive_entry* entry) {
  return zip.entryFiletype(entry) == AE_IFREG && zip.entryHardlink(entry) == nullptr &&
         zip.entrySymlink(entry) == nullptr;
}

}  // namespace

bool isPlainEntryName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

std::optional<SnippetArchiveError> unpackSnippetArchive(const std::filesystem::path& archivePath,
                                                        const std::filesystem::path& folder,
                                                        const SnippetArchiveLimits& limits,
                                                        const ImportProgress& progress) {
  const ArchiveLibrary* library = archiveLibrary();
  if (!library) {
    return SnippetArchiveError{SnippetArchiveError::Kind::unreadable,
                               "Archives cannot be read: the libarchive library is not installed."};
  }
  const ArchiveLibrary& zip = *library;
  std::error_code sizeError;
  const auto archiveBytes = std::filesystem::file_size(archivePath, sizeError);
  // The share of the file read so far; the central directory at its end is read last.
  auto stillWanted = [&](archive* reader) {
    if (!progress) return true;
    // Without a usable file size there is no fraction to give, but the callback is still asked so
    // that it can stop the import.
    if (sizeError || archiveBytes == 0) return progress(0);
    // Filter -1 counts the bytes taken from the archive file itself, not the unpacked ones: 16 KiB
    // of a 64 KiB file gives 0.25.
    const auto read = static_cast<double>(zip.filterBytes(reader, -1));
    return progress(std::min(1.0, read / static_cast<double>(archiveBytes)));
  };
  ArchivePtr reader(zip.readNew(), zip.readFree);
  if (!reader) return SnippetArchiveError{SnippetArchiveError::Kind::unreadable, kNoImportableSnippets};
  zip.supportFormatZip(reader.get());
  if (zip.openFilename(reader.get(), archivePath.c_str(), 64 * 1024) != ARCHIVE_OK) {
    return SnippetArchiveError{SnippetArchiveError::Kind::unreadable, kNoImportableSnippets};
  }

  std::uint64_t total = 0;
  std::array<char, 64 * 1024> buffer{};
  archive_entry* entry = nullptr;
  for (;;) {
    const int header = zip.nextHeader(reader.get(), &entry);
    if (header == ARCHIVE_EOF) break;
    if (header == ARCHIVE_FATAL)
      return SnippetArchiveError{SnippetArchiveError::Kind::unreadable, kNoImportableSnippets};
    if (!stillWanted(reader.get())) return SnippetArchiveError{SnippetArchiveError::Kind::stopped, kStopped};
    if (header != ARCHIVE_OK && header != ARCHIVE_WARN) continue;

    const char* rawName = zip.entryPathname(entry);
    // A missing name becomes the empty one, which isPlainEntryName refuses below.
    const std::string name = rawName ? rawName : "";
    const bool declaredTooLarge =
        zip.entrySizeIsSet(entry) && static_cast<std::uint64_t>(zip.entrySize(entry)) > limits.maxEntryBytes;
    if (!isRegularEntry(zip, entry) || !isPlainEntryName(name) || declaredTooLarge) {
      zip.readDataSkip(reader.get());
      continue;
    }

    OutputFile out;
    out.path = folder / name;
    out.fd = ::open(out.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out.fd < 0) {  // a second entry of the same name, or the name is taken otherwise
      zip.readDataSkip(reader.get());
      continue;
    }
    std::uint64_t entryBytes = 0;
    bool complete = true;
    for (;;) {
      const la_ssize_t got = zip.readData(reader.get(), buffer.data(), buffer.size());
      if (got == 0) break;
      if (got < 0) {
        complete = false;
        break;
      }
      entryBytes += static_cast<std::uint64_t>(got);
      total += static_cast<std::uint64_t>(got);
      // The total also counts bytes of entries that are dropped later; reaching the cap exactly
      // still passes.
      if (total > limits.maxTotalBytes) return SnippetArchiveError{SnippetArchiveError::Kind::tooLarge, kTooLarge};
      if (entryBytes > limits.maxEntryBytes) {  // its size was not declared, or was declared falsely
        complete = false;
        zip.readDataSkip(reader.get());
        break;
      }
      if (!writeAll(out.fd, buffer.data(), static_cast<std::size_t>(got))) {
        return SnippetArchiveError{SnippetArchiveError::Kind::workFolder,
                                   "Could not write the unpacked file " + name + "."};
      }
    }
    // A read error or an entry over its cap leaves this false, and the destructor removes the file
    // at the end of this pass.
    out.keep = complete;
  }
  // Success says nothing of how many files were written: the folder may still be empty.
  return std::nullopt;
}

}  // namespace vesk
