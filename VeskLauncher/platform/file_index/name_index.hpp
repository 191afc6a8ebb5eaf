#pragma once
// The in-memory index of file names under the searched folders: one entry per file or
// folder with its parent, name, folded name, word starts, content types and last use. Names
// live in shared buffers and the word starts of all names in one table, so a query scans
// memory in order. Not thread-safe: one thread owns it (the index worker, or a benchmark).
#include <cstdint>
#include <limits>
#include <span>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_index/content_types.hpp"
#include "platform/file_index/pattern_match.hpp"

namespace vesk::fileindex {

using EntryId = std::uint32_t;
inline constexpr EntryId kNoEntry = std::numeric_limits<EntryId>::max();

// What the crawler learns about one entry of a folder.
struct EntryFacts {
  std::string name;
  bool isFolder = false;
  bool isRegularFile = false;
  std::int64_t lastUse = 0;  // nanoseconds since 1970
};

class NameIndex {
 public:
  // A searched folder at the top of the tree; `path` is absolute.
  EntryId addRoot(std::string_view path);
  EntryId add(EntryId parent, const EntryFacts& facts);
  // Removes the entry and everything below it; returns the folders that went with it.
  std::vector<EntryId> remove(EntryId id);
  // Makes a root the child `name` of `parent` (a folder reached by a wider root).
  void adoptRoot(EntryId root, EntryId parent, std::string_view name);
  void setLastUse(EntryId id, std::int64_t lastUse) { lastUses_[id] = lastUse; }

  bool isLive(EntryId id) const { return id < entries_.size() && (entries_[id].flags & kLive); }
  bool isFolder(EntryId id) const { return entries_[id].flags & kFolder; }
  bool isRoot(EntryId id) const { return entries_[id].parent == kNoEntry; }
  bool isRegularFile(EntryId id) const { return entries_[id].flags & kRegular; }
  EntryId parent(EntryId id) const { return entries_[id].parent; }
  std::string_view name(EntryId id) const;
  FoldedView foldedName(EntryId id) const;
  FileTypes types(EntryId id) const { return {entries_[id].tree, entries_[id].primary}; }
  std::int64_t lastUse(EntryId id) const { return lastUses_[id]; }
  // Where lastUse(id) is kept, for callers that fetch ahead.
  const std::int64_t* lastUseAddress(EntryId id) const { return &lastUses_[id]; }
  const std::vector<EntryId>& children(EntryId folder) const { return children_[folder]; }
  std::string path(EntryId id) const;

  const std::vector<EntryId>& roots() const { return roots_; }
  // The root holding `path` itself or the entry at `path`; nothing when not indexed.
  std::optional<EntryId> find(std::string_view path) const;
  std::optional<EntryId> childNamed(EntryId folder, std::string_view name) const;

  // Every id ever handed out lies below this.
  std::size_t idLimit() const { return entries_.size(); }
  std::size_t liveCount() const { return liveCount_; }

  // Appends each live entry with a word starting with `prefix` (folded like the index, not
  // empty), once, in table order. A long prefix may also bring an entry whose name ends with its
  // start while the next stored name goes on with the rest; callers test the candidates.
  void collectWordPrefix(std::string_view prefix, std::vector<EntryId>& candidates) const;

 private:
  static constexpr std::uint8_t kLive = 1, kFolder = 2, kRegular = 4;

  struct Entry {
    EntryId parent = kNoEntry;
    std::uint32_t nameOffset = 0;
    std::uint32_t foldedOffset = 0;
    std::uint32_t firstWord = 0;
    std::uint16_t nameLength = 0;
    std::uint16_t foldedLength = 0;
    std::uint16_t wordCount = 0;
    std::uint8_t flags = 0;
    ContentTypeSet tree = 0;
    ContentTypeSet primary = 0;
  };

  EntryId allocate();
  void storeName(EntryId id, std::string_view name, bool searchable);
  void detachFromParent(EntryId id);
  void retireWords(const Entry& entry);
  void compactIfWasteful();
  static std::uint32_t keyOf(std::string_view text, std::size_t at);

  std::vector<Entry> entries_;
  std::vector<std::int64_t> lastUses_;  // apart from the entries: queries read it for every candidate
  std::vector<std::vector<EntryId>> children_;
  std::vector<EntryId> freeIds_;
  std::vector<EntryId> roots_;
  std::size_t liveCount_ = 0;
  std::string names_;
  std::string folded_;
  std::size_t wastedBytes_ = 0;
  // One row per word start of every stored name: the first four folded bytes (zero padded),
  // the start's offset into folded_ and its entry. Rows of a renamed or removed entry stay
  // until the next compaction with their key zeroed, which no prefix matches.
  std::vector<std::uint32_t> wordKeys_;
  std::vector<std::uint32_t> wordOffsets_;
  std::vector<EntryId> wordEntries_;
};

}  // namespace vesk::fileindex
