#include "import/snippet_archive.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <memory>

namespace vesk {
namespace {

using ArchivePtr = std::unique_ptr<archive, decltype(&archive_read_free)>;

const char* const kTooLarge = "The archive is too large to import.";

// Closes the file on every path; removes it unless kept.
struct OutputFile {
  int fd = -1;
  std::filesystem::path path;
  bool keep = false;
  ~OutputFile() {
    if (fd >= 0) ::close(fd);
    if (!keep && fd >= 0) {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
    }
  }
};

bool writeAll(int fd, const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = ::write(fd, bytes, count);
    if (written < 0) return false;
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
  return true;
}

bool isRegularEntry(archive_entry* entry) {
  return archive_entry_filetype(entry) == AE_IFREG && archive_entry_hardlink(entry) == nullptr &&
         archive_entry_symlink(entry) == nullptr;
}

}  // namespace

bool isPlainEntryName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

std::optional<SnippetArchiveError> unpackSnippetArchive(const std::filesystem::path& archivePath,
                                                        const std::filesystem::path& folder,
                                                        const SnippetArchiveLimits& limits) {
  ArchivePtr reader(archive_read_new(), &archive_read_free);
  if (!reader) return SnippetArchiveError{SnippetArchiveError::Kind::unreadable, kNoImportableSnippets};
  archive_read_support_format_zip(reader.get());
  if (archive_read_open_filename(reader.get(), archivePath.c_str(), 64 * 1024) != ARCHIVE_OK) {
    return SnippetArchiveError{SnippetArchiveError::Kind::unreadable, kNoImportableSnippets};
  }

  std::uint64_t total = 0;
  std::array<char, 64 * 1024> buffer{};
  archive_entry* entry = nullptr;
  for (;;) {
    const int header = archive_read_next_header(reader.get(), &entry);
    if (header == ARCHIVE_EOF) break;
    if (header == ARCHIVE_FATAL) return SnippetArchiveError{SnippetArchiveError::Kind::unreadable, kNoImportableSnippets};
    if (header != ARCHIVE_OK && header != ARCHIVE_WARN) continue;

    const char* rawName = archive_entry_pathname(entry);
    const std::string name = rawName ? rawName : "";
    const bool declaredTooLarge =
        archive_entry_size_is_set(entry) && static_cast<std::uint64_t>(archive_entry_size(entry)) > limits.maxEntryBytes;
    if (!isRegularEntry(entry) || !isPlainEntryName(name) || declaredTooLarge) {
      archive_read_data_skip(reader.get());
      continue;
    }

    OutputFile out;
    out.path = folder / name;
    out.fd = ::open(out.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out.fd < 0) {  // a second entry of the same name, or the name is taken otherwise
      archive_read_data_skip(reader.get());
      continue;
    }
    std::uint64_t entryBytes = 0;
    bool complete = true;
    for (;;) {
      const la_ssize_t got = archive_read_data(reader.get(), buffer.data(), buffer.size());
      if (got == 0) break;
      if (got < 0) {
        complete = false;
        break;
      }
      entryBytes += static_cast<std::uint64_t>(got);
      total += static_cast<std::uint64_t>(got);
      if (total > limits.maxTotalBytes) return SnippetArchiveError{SnippetArchiveError::Kind::tooLarge, kTooLarge};
      if (entryBytes > limits.maxEntryBytes) {  // its size was not declared, or was declared falsely
        complete = false;
        archive_read_data_skip(reader.get());
        break;
      }
      if (!writeAll(out.fd, buffer.data(), static_cast<std::size_t>(got))) {
        return SnippetArchiveError{SnippetArchiveError::Kind::workFolder,
                                   "Could not write the unpacked file " + name + "."};
      }
    }
    out.keep = complete;
  }
  return std::nullopt;
}

}  // namespace vesk
