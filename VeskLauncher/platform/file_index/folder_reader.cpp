#include "platform/file_index/folder_reader.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include "platform/file_index/open_without_access_time.hpp"
#include "platform/file_index/predicate_evaluation.hpp"
#include "platform/file_index/text_fold.hpp"

namespace vesk::fileindex {

namespace {

std::int64_t nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// Fills in what the index needs of an entry the caller does not know.
void describe(FolderListing& listing, ListedEntry& entry, const struct stat& info) {
  entry.isRegularFile = S_ISREG(info.st_mode);
  entry.accessed = entry.isFolder ? 0 : nanoseconds(info.st_atim);
  entry.modified = nanoseconds(info.st_mtim);
  const std::string_view name = listing.name(entry);
  entry.types = typesOfEntry(name, entry.isFolder);
  const FoldedText folded = foldText(name, kIndexFold);
  entry.foldedOffset = static_cast<std::uint32_t>(listing.folded.size());
  entry.foldedLength = static_cast<std::uint16_t>(folded.text.size());
  entry.firstWord = static_cast<std::uint32_t>(listing.wordStarts.size());
  entry.wordCount = static_cast<std::uint16_t>(folded.wordStarts.size());
  listing.folded.append(folded.text);
  for (const std::uint32_t start : folded.wordStarts) listing.wordStarts.push_back(entry.foldedOffset + start);
}

}  // namespace

FoldedView FolderListing::foldedName(const ListedEntry& entry) const {
  return FoldedView{std::string_view(folded).substr(entry.foldedOffset, entry.foldedLength),
                    std::span<const std::uint32_t>(wordStarts).subspan(entry.firstWord, entry.wordCount),
                    entry.foldedOffset};
}

void readFolder(const std::string& path, bool followLink, FolderListing& listing, const KnownEntry& known) {
  listing.readable = false;
  listing.modified = 0;
  listing.entries.clear();
  listing.names.clear();
  listing.folded.clear();
  listing.wordStarts.clear();
  const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW);
  const int descriptor = openWithoutAccessTime(path.c_str(), flags);
  if (descriptor < 0) return;
  struct stat folderInfo {};
  if (::fstat(descriptor, &folderInfo) == 0) listing.modified = nanoseconds(folderInfo.st_mtim);

  listing.readable = true;
  alignas(dirent64) std::array<char, 32768> buffer;
  for (;;) {
    // An error part-way ends the listing with what was read, like the end of the folder.
    const ssize_t length = ::getdents64(descriptor, buffer.data(), buffer.size());
    if (length <= 0) break;
    for (ssize_t at = 0; at < length;) {
      const auto* item = reinterpret_cast<const dirent64*>(buffer.data() + at);
      at += item->d_reclen;
      const std::string_view name = item->d_name;
      if (name.empty() || name.front() == '.') continue;
      struct stat info {};
      bool statted = false;
      if (item->d_type == DT_UNKNOWN) {
        if (::fstatat(descriptor, item->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        statted = true;
      }
      ListedEntry entry;
      entry.isFolder = statted ? S_ISDIR(info.st_mode) : item->d_type == DT_DIR;
      entry.known = known && known(name, entry.isFolder);
      if (!entry.known && !statted && ::fstatat(descriptor, item->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
      // The entry may have changed kind between its directory entry and the stat.
      if (!entry.known) entry.isFolder = S_ISDIR(info.st_mode);
      entry.nameOffset = static_cast<std::uint32_t>(listing.names.size());
      entry.nameLength = static_cast<std::uint16_t>(name.size());
      listing.names.append(name);
      if (!entry.known) describe(listing, entry, info);
      listing.entries.push_back(entry);
    }
  }
  ::close(descriptor);
}

}  // namespace vesk::fileindex
