#pragma once
// The in-memory index of file names under the searched folders: one entry per file or
// folder with its parent, name, folded name, word starts, content types and last use. Names
// live in shared buffers and the word starts of all names in one table, so a query scans
// memory in order. Not thread-safe: one thread owns it (the index worker, or a benchmark).
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_index/content_types.hpp"
#include "platform/file_index/growing_array.hpp"
#include "platform/file_index/pattern_match.hpp"

namespace vesk::fileindex {

using EntryId = std::uint32_t;
inline constexpr EntryId kNoEntry = std::numeric_limits<EntryId>::max();

// What the crawler learns about one entry of a folder.
struct EntryFacts {
  std::string_view name;
  bool isFolder = false;
  bool isRegularFile = false;
  std::int64_t lastUse = 0;  // nanoseconds since 1970
};

// The content types the index keeps for an entry of this name and kind. Any thread.
FileTypes typesOfEntry(std::string_view name, bool isFolder);

class NameIndex {
 public:
  // A searched folder at the top of the tree; `path` is absolute.
  EntryId addRoot(std::string_view path);
  EntryId add(EntryId parent, const EntryFacts& facts);
  // The same with what the index derives from the name worked out beforehand (on any thread,
  // by typesOfEntry() and foldText() with kIndexFold); `folded` may lie in a shared buffer.
  EntryId add(EntryId parent, const EntryFacts& facts, FileTypes types, const FoldedView& folded);
  // Makes room for `count` more children of `folder`.
  void reserveChildren(EntryId folder, std::size_t count);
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
  // Empty for a file.
  const std::vector<EntryId>& children(EntryId folder) const;
  std::string path(EntryId id) const;

  const std::vector<EntryId>& roots() const { return roots_; }
  // The root holding `path` itself or the entry at `path`; nothing when not indexed.
  std::optional<EntryId> find(std::string_view path) const;
  std::optional<EntryId> childNamed(EntryId folder, std::string_view name) const;

  // Every id ever handed out lies below this.
  std::size_t idLimit() const { return entries_.size(); }
  std::size_t liveCount() const { return liveCount_; }

  // Appends each live entry with a word starting with the first four bytes of `prefix` (folded
  // like the index, not empty), once, in table order: a superset of the entries with a word
  // starting with the whole prefix, which callers test. Only the word rows of the prefix's first
  // byte are read.
  void collectWordPrefix(std::string_view prefix, std::vector<EntryId>& candidates) const;
  // Whether a word of the entry's name starts with `prefix` (folded like the index, not empty).
  // A long prefix may also pass for an entry whose name ends with its start while the next
  // stored name goes on with the rest; callers test the entry.
  bool hasWordPrefix(EntryId id, std::string_view prefix) const;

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
    std::uint32_t childList = kNoChildList;  // a folder's row in children_
  };
  static constexpr std::uint32_t kNoChildList = std::numeric_limits<std::uint32_t>::max();

  EntryId allocate();
  void makeFolder(EntryId id);
  std::vector<EntryId>& childrenOf(EntryId folder) { return children_[entries_[folder].childList]; }
  // Stores the name; a searchable one (any but a root's) gets its folded form and word rows.
  void storeName(EntryId id, std::string_view name, const FoldedView* folded);
  void storeName(EntryId id, std::string_view name, bool searchable);
  void detachFromParent(EntryId id);
  void retireWords(const Entry& entry);
  void compactIfWasteful();
  static std::uint32_t keyOf(std::string_view text, std::size_t at);
  // A prefix as the word table reads it: the bits of a row's key it fixes, then the rest.
  struct PrefixProbe {
    std::uint32_t mask = 0;
    std::uint32_t wanted = 0;
    std::string_view rest;
  };
  static PrefixProbe probeOf(std::string_view prefix);
  bool rowMatches(std::uint32_t row, const PrefixProbe& probe) const;

  GrowingArray<Entry> entries_;
  GrowingArray<std::int64_t> lastUses_;  // apart from the entries: queries read it for every candidate
  // The children of each folder; files have no row, and a removed folder's row is reused.
  std::vector<std::vector<EntryId>> children_;
  std::vector<std::uint32_t> freeChildLists_;
  std::vector<EntryId> freeIds_;
  std::vector<EntryId> roots_;
  std::size_t liveCount_ = 0;
  GrowingArray<char> names_;
  GrowingArray<char> folded_;
  std::size_t wastedBytes_ = 0;
  // One row per word start of every stored name: the first four folded bytes (zero padded)
  // and its entry, and apart from them the start's offset into folded_. Rows of a renamed or
  // removed entry stay until the next compaction with their key zeroed, which no prefix matches.
  struct WordRow {
    std::uint32_t key = 0;
    EntryId entry = kNoEntry;
  };
  GrowingArray<WordRow> wordRows_;
  GrowingArray<std::uint32_t> wordOffsets_;
  // The rows of the word table by the first byte of their key, each in table order with a copy
  // of its key: a prefix query reads only the rows that start with its first byte, in order,
  // and the word table itself only where the key matches.
  struct KeyedRow {
    std::uint32_t key = 0;
    std::uint32_t row = 0;
  };
  std::array<GrowingArray<KeyedRow>, 256> rowsByFirstByte_;
};

}  // namespace vesk::fileindex
