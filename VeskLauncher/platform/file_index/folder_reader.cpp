#include "platform/file_index/folder_reader.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "platform/file_index/open_without_access_time.hpp"
#include "platform/file_index/predicate_evaluation.hpp"
#include "platform/file_index/text_fold.hpp"

namespace vesk::fileindex {

namespace {

std::int64_t nanoseconds(const statx_timestamp& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// The kind and times of `name` in the open folder, a link itself rather than what it points to.
// No automount is set off: a crawl does not mount what it passes.
// False with errno set when it cannot be looked at.
bool statEntry(int folder, const char* name, struct statx& info) {
  constexpr unsigned kFlags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT;
  if (::statx(folder, name, kFlags, STATX_TYPE | STATX_ATIME | STATX_MTIME, &info) != 0) return false;
  if (info.stx_mask & STATX_TYPE) return true;
  errno = EIO;
  return false;
}

std::int64_t modifiedOf(const struct statx& info) {
  return info.stx_mask & STATX_MTIME ? nanoseconds(info.stx_mtime) : 0;
}

// The modification time of a folder that cannot be listed; 0 when it is gone or no folder.
std::int64_t modifiedOfUnlisted(const std::string& path, bool followLink) {
  struct statx info {};
  const unsigned flags = AT_NO_AUTOMOUNT | (followLink ? 0 : AT_SYMLINK_NOFOLLOW);
  if (::statx(AT_FDCWD, path.c_str(), flags, STATX_TYPE | STATX_MTIME, &info) != 0) return 0;
  return (info.stx_mask & STATX_TYPE) && S_ISDIR(info.stx_mode) ? modifiedOf(info) : 0;
}

// Fills in what the index needs of an entry the caller does not know; `info` holds its kind and
// times unless it is a folder the crawl enters.
void describe(FolderListing& listing, ListedEntry& entry, const struct statx* info) {
  if (info) {
    entry.isRegularFile = S_ISREG(info->stx_mode);
    entry.accessed = entry.isFolder || !(info->stx_mask & STATX_ATIME) ? 0 : nanoseconds(info->stx_atime);
    entry.modified = modifiedOf(*info);
  }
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

void readFolder(const FolderRead& read, FolderListing& listing, ReadProgress* progress) {
  const std::string& path = read.path;
  const bool followLink = read.followLink;
  const KnownEntry& known = read.known;
  auto advance = [progress] {
    if (progress) progress->steps.fetch_add(1, std::memory_order_relaxed);
  };
  // After each entry: the entries so far go to a watcher that wants them.
  auto offer = [progress, &listing] {
    if (progress && progress->partWanted.load(std::memory_order_relaxed) && progress->handOver &&
        progress->partWanted.exchange(false))
      progress->handOver(listing);
  };
  listing.readable = false;
  listing.complete = false;
  listing.modified = 0;
  listing.entries.clear();
  listing.names.clear();
  listing.folded.clear();
  listing.wordStarts.clear();
  const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW);
  const int descriptor = openWithoutAccessTime(path.c_str(), flags);
  if (descriptor < 0) {
    // Gone, no folder, a link not followed or closed to this user: nothing there is known. Any
    // other error (a share's lost connection, memory) says nothing of what the folder holds.
    const int error = errno;
    listing.complete = error == ENOENT || error == ENOTDIR || error == ELOOP || error == EACCES || error == EPERM;
    listing.modified = modifiedOfUnlisted(path, followLink);
    return;
  }
  struct statx folderInfo {};
  if (::statx(descriptor, "", AT_EMPTY_PATH, STATX_MTIME, &folderInfo) == 0) listing.modified = modifiedOf(folderInfo);

  listing.readable = true;
  bool missed = false;  // an entry that could not be looked at, other than one deleted meanwhile
  alignas(dirent64) std::array<char, 32768> buffer;
  for (;;) {
    // An error part-way ends the listing with what was read, not complete.
    const ssize_t length = ::getdents64(descriptor, buffer.data(), buffer.size());
    if (length <= 0) {
      listing.complete = length == 0 && !missed;
      break;
    }
    advance();
    for (ssize_t at = 0; at < length;) {
      const auto* item = reinterpret_cast<const dirent64*>(buffer.data() + at);
      at += item->d_reclen;
      const std::string_view name = item->d_name;
      if (name.empty() || name.front() == '.') continue;
      if (std::find(read.leftOut.begin(), read.leftOut.end(), name) != read.leftOut.end()) continue;
      struct statx info {};
      bool statted = false;
      if (item->d_type == DT_UNKNOWN) {
        if (!statEntry(descriptor, item->d_name, info)) {
          missed = missed || errno != ENOENT;
          continue;
        }
        statted = true;
        advance();
      }
      ListedEntry entry;
      entry.isFolder = statted ? S_ISDIR(info.stx_mode) : item->d_type == DT_DIR;
      entry.known = known && known(name, entry.isFolder);
      // A folder the crawl enters gets its time from its own listing.
      const bool needsStat = !entry.known && !(entry.isFolder && !isBundleName(name));
      if (needsStat && !statted) {
        if (!statEntry(descriptor, item->d_name, info)) {
          missed = missed || errno != ENOENT;
          continue;
        }
        statted = true;
        advance();
        // The entry may have changed kind between its directory entry and the stat.
        entry.isFolder = S_ISDIR(info.stx_mode);
      }
      entry.nameOffset = static_cast<std::uint32_t>(listing.names.size());
      entry.nameLength = static_cast<std::uint16_t>(name.size());
      listing.names.append(name);
      if (!entry.known) describe(listing, entry, statted ? &info : nullptr);
      listing.entries.push_back(entry);
      offer();
    }
  }
  ::close(descriptor);
}

}  // namespace vesk::fileindex
