#pragma once
// Reads one folder for the crawler: each entry's name and kind from its directory entry and,
// for the entries the caller does not know yet, what the index derives from its name and its
// times, from one statx asking for the kind and the two times only. A folder the crawl enters
// costs no stat: its own listing reads its time from the open folder. So does an entry the
// caller knows; only a directory entry without a kind (some file systems give none) costs a
// stat regardless. Pure apart from the reads; any thread, so several folders are read at once.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_index/name_index.hpp"

namespace vesk::fileindex {

struct ListedEntry {
  std::uint32_t nameOffset = 0;    // into FolderListing::names
  std::uint32_t foldedOffset = 0;  // into FolderListing::folded
  std::uint32_t firstWord = 0;     // into FolderListing::wordStarts
  std::uint16_t nameLength = 0;
  std::uint16_t foldedLength = 0;
  std::uint16_t wordCount = 0;
  bool isFolder = false;
  // The caller knows the entry already: nothing below, nor its folded name, was filled in.
  bool known = false;
  bool isRegularFile = false;
  FileTypes types;
  // Nanoseconds since 1970. A folder has no access time (listing it touches it); one the crawl
  // enters has no modification time here either: its own listing gives it (FolderListing).
  std::int64_t accessed = 0;
  std::int64_t modified = 0;
};

struct FolderListing {
  bool readable = false;  // false: gone, not a folder, a link where none is followed, or unreadable
  // Every entry of the folder is in it, or (when it is not readable) the folder surely holds
  // nothing this user may list: what an index holds below it and the listing lacks is gone.
  // False when an error ended the read early, as a share whose connection broke gives.
  bool complete = false;
  // The folder's own modification time, also when it cannot be read; 0 when it is gone or no folder.
  std::int64_t modified = 0;
  std::vector<ListedEntry> entries;  // in directory order; names starting with "." left out
  std::string names;
  std::string folded;
  std::vector<std::uint32_t> wordStarts;  // offsets into `folded`

  std::string_view name(const ListedEntry& entry) const {
    return std::string_view(names).substr(entry.nameOffset, entry.nameLength);
  }
  FoldedView foldedName(const ListedEntry& entry) const;
};

// A folder the crawl lists as an entry but never enters: an application bundle.
inline bool isBundleName(std::string_view name) { return name.size() > 4 && name.ends_with(".app"); }

// Whether the caller already holds the entry `name` of this kind (true for a folder).
using KnownEntry = std::function<bool(std::string_view name, bool isFolder)>;

// One folder to read, owning all the read uses, so that a read given up may still end later.
struct FolderRead {
  std::string path;
  bool followLink = false;  // `path` itself may be a symbolic link to a folder; links below never are followed
  KnownEntry known;         // none: every entry is new
  // Names in it never looked at nor listed: mount points the crawl does not enter.
  std::vector<std::string> leftOut;
};

// How a read and the one waiting for it speak while it goes on; shared by their two threads.
struct ReadProgress {
  // Counts up as the read gets on (each batch of names and each entry looked at), so that a
  // watcher tells a slow read from one stuck in the file system.
  std::atomic<std::uint64_t> steps = 0;
  // Set by the watcher when it would take the entries read so far: at its next step the read
  // clears it and hands them over.
  std::atomic<bool> partWanted = false;
  // Takes the entries of `soFar`, leaving it none (its other fields as they were), or leaves
  // them all there while the watcher has not taken the last ones; called on the reading thread.
  std::function<void(FolderListing& soFar)> handOver;
};

// Fills `listing` anew, keeping its buffers, telling `progress` (when given) as it gets on.
void readFolder(const FolderRead& read, FolderListing& listing, ReadProgress* progress = nullptr);

}  // namespace vesk::fileindex
