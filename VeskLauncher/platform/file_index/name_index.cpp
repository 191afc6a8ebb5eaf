/*
 * Keeps a tree of folder and file entries together with a table of the words in their names.
 * Adding an entry takes an id from allocate(), then storeName() appends the name, its folded text
 * and its word rows to shared buffers that only grow. Removing or renaming leaves dead bytes and
 * rows behind, which remove() may clear by rebuilding the buffers under the same ids. Prefix
 * queries go through the first four bytes of each word, packed into an integer key, while path
 * lookups walk the child lists.
 */
#include "platform/file_index/name_index.hpp"

#include <algorithm>

#include "platform/file_index/predicate_evaluation.hpp"
#include "platform/file_index/text_fold.hpp"

namespace vesk::fileindex {

FileTypes typesOfEntry(std::string_view name, bool isFolder) { return isFolder ? kFolderTypes : typesOfFileName(name); }

// Packs up to four bytes with the first one lowest, so key & 0xff is the word's first byte
// whatever the platform. "re" gives 0x6572 and "repo" gives 0x6f706572; bytes past the end of the
// text stay zero.
std::uint32_t NameIndex::keyOf(std::string_view text, std::size_t at) {
  std::uint32_t key = 0;
  for (std::size_t i = 0; i < 4 && at + i < text.size(); ++i)
    key |= std::uint32_t{static_cast<std::uint8_t>(text[at + i])} << (8 * i);
  return key;
}

EntryId NameIndex::allocate() {
  EntryId id;
  if (!freeIds_.empty()) {
    id = freeIds_.back();
    freeIds_.pop_back();
    // A reused slot must start blank: its zero word count and lengths keep storeName() from
    // retiring rows or counting waste for the entry that held the id before.
    entries_[id] = Entry{};
    lastUses_[id] = 0;
  } else {
    id = static_cast<EntryId>(entries_.size());
    entries_.push_back(Entry{});
    lastUses_.push_back(0);
  }
  ++liveCount_;
  return id;
}

void NameIndex::makeFolder(EntryId id) {
  Entry& entry = entries_[id];
  entry.flags |= kFolder;
  if (freeChildLists_.empty()) {
    entry.childList = static_cast<std::uint32_t>(children_.size());
    children_.emplace_back();
  } else {
    // A recycled list is already empty, since remove() swaps its contents away before putting the
    // row up for reuse.
    entry.childList = freeChildLists_.back();
    freeChildLists_.pop_back();
  }
}

const std::vector<EntryId>& NameIndex::children(EntryId folder) const {
  // One shared empty list lets files return a reference like folders do.
  static const std::vector<EntryId> none;
  const Entry& entry = entries_[folder];
  return entry.childList == kNoChildList ? none : children_[entry.childList];
}

// Only the word table is touched; the key copies in rowsByFirstByte_ keep their old value, so
// readers of those must look at the row itself as well.
void NameIndex::retireWords(const Entry& entry) {
  for (std::uint32_t row = entry.firstWord; row < entry.firstWord + entry.wordCount; ++row) wordRows_[row].key = 0;
}

void NameIndex::storeName(EntryId id, std::string_view name, const FoldedView* folded) {
  Entry& entry = entries_[id];
  // The old rows and lengths have to be dealt with here, before the fields that locate them are
  // overwritten below.
  retireWords(entry);
  wastedBytes_ += entry.nameLength + entry.foldedLength;
  entry.nameOffset = static_cast<std::uint32_t>(names_.size());
  entry.nameLength = static_cast<std::uint16_t>(std::min<std::size_t>(name.size(), UINT16_MAX));
  names_.append(name.substr(0, entry.nameLength));
  entry.foldedOffset = static_cast<std::uint32_t>(folded_.size());
  entry.firstWord = static_cast<std::uint32_t>(wordRows_.size());
  entry.foldedLength = 0;
  entry.wordCount = 0;
  // With no folded form, or one too long for the 16-bit length, the entry keeps its name but has
  // no word rows, so no prefix query finds it.
  if (!folded || folded->text.size() > UINT16_MAX) return;
  const std::string_view text = folded->text;
  entry.foldedLength = static_cast<std::uint16_t>(text.size());
  for (const std::uint32_t absolute : folded->wordStarts) {
    // Word starts count from the beginning of the buffer the view was cut from: with base 100, a
    // start of 105 is byte 5 of this name.
    const std::uint32_t start = absolute - folded->base;
    if (start >= text.size()) break;
    const std::uint32_t key = keyOf(text, start);
    rowsByFirstByte_[key & 0xff].push_back(KeyedRow{key, static_cast<std::uint32_t>(wordRows_.size())});
    wordRows_.push_back(WordRow{key, id});
    wordOffsets_.push_back(entry.foldedOffset + start);
    ++entry.wordCount;
  }
  folded_.append(text);
}

void NameIndex::storeName(EntryId id, std::string_view name, bool searchable) {
  if (!searchable) return storeName(id, name, nullptr);
  const FoldedText folded = foldText(name, kIndexFold);
  const FoldedView view{folded.text, folded.wordStarts, 0};
  storeName(id, name, &view);
}

EntryId NameIndex::addRoot(std::string_view path) {
  const EntryId id = allocate();
  // The parent stays kNoEntry, which is what marks a root. Its stored name is the whole path, and
  // path() builds on that.
  entries_[id].flags = kLive;
  makeFolder(id);
  entries_[id].tree = kFolderTypes.tree;
  entries_[id].primary = kFolderTypes.primary;
  storeName(id, path, false);
  roots_.push_back(id);
  return id;
}

EntryId NameIndex::add(EntryId parent, const EntryFacts& facts) {
  const FoldedText folded = foldText(facts.name, kIndexFold);
  return add(parent, facts, typesOfEntry(facts.name, facts.isFolder), FoldedView{folded.text, folded.wordStarts, 0});
}

EntryId NameIndex::add(EntryId parent, const EntryFacts& facts, FileTypes types, const FoldedView& folded) {
  const EntryId id = allocate();
  Entry& entry = entries_[id];
  entry.parent = parent;
  entry.flags = kLive | (facts.isRegularFile ? kRegular : 0);
  if (facts.isFolder) makeFolder(id);
  entry.tree = types.tree;
  entry.primary = types.primary;
  lastUses_[id] = facts.lastUse;
  storeName(id, facts.name, &folded);
  childrenOf(parent).push_back(id);
  return id;
}

void NameIndex::reserveChildren(EntryId folder, std::size_t count) {
  std::vector<EntryId>& children = childrenOf(folder);
  // Grown the way push_back grows it, so that many small additions stay cheap.
  if (children.size() + count > children.capacity())
    children.reserve(std::max(children.size() + count, 2 * children.capacity()));
}

void NameIndex::detachFromParent(EntryId id) {
  const EntryId parent = entries_[id].parent;
  if (parent == kNoEntry) return;
  auto& siblings = childrenOf(parent);
  const auto found = std::find(siblings.begin(), siblings.end(), id);
  // The last sibling fills the gap, which avoids shifting the list but means children have no
  // lasting order.
  if (found != siblings.end()) {
    *found = siblings.back();
    siblings.pop_back();
  }
}

std::vector<EntryId> NameIndex::remove(EntryId id) {
  std::vector<EntryId> folders;
  if (!isLive(id)) return folders;
  // Only the top entry needs detaching, because the child lists of everything below it are dropped
  // whole.
  detachFromParent(id);
  std::erase(roots_, id);
  std::vector<EntryId> pending{id};
  while (!pending.empty()) {
    const EntryId next = pending.back();
    pending.pop_back();
    Entry& entry = entries_[next];
    if (entry.flags & kFolder) folders.push_back(next);
    // Must come before wordCount is zeroed, or the rows would stay live under an id that is about
    // to be reused.
    retireWords(entry);
    entry.flags = 0;
    wastedBytes_ += entry.nameLength + entry.foldedLength;
    entry.nameLength = entry.foldedLength = entry.wordCount = 0;
    if (entry.childList != kNoChildList) {
      std::vector<EntryId>& children = children_[entry.childList];
      pending.insert(pending.end(), children.begin(), children.end());
      // Swapping with a temporary releases the memory, where clear() would keep the capacity.
      std::vector<EntryId>().swap(children);
      freeChildLists_.push_back(entry.childList);
      entry.childList = kNoChildList;
    }
    // From here the id may be handed out again, so the folder ids returned to the caller name
    // entries that are already gone.
    freeIds_.push_back(next);
    --liveCount_;
  }
  compactIfWasteful();
  return folders;
}

// The id and everything below it stay as they are; only the parent and name change. A root
// "/home/a" adopted by "/home" as "a" still has the path "/home/a", but now gets word rows. The
// parent must be a folder, as childrenOf() does not check.
void NameIndex::adoptRoot(EntryId root, EntryId parent, std::string_view name) {
  std::erase(roots_, root);
  entries_[root].parent = parent;
  storeName(root, name, true);
  childrenOf(parent).push_back(root);
}

NameIndex::PrefixProbe NameIndex::probeOf(std::string_view prefix) {
  const std::size_t keyLength = std::min<std::size_t>(prefix.size(), 4);
  // Four bytes need their own case because shifting a 32-bit value by 32 is undefined. For "re"
  // the mask is 0xffff, so the last two key bytes are ignored; for "report" the key covers "repo"
  // and the rest is "rt".
  const std::uint32_t mask = keyLength == 4 ? 0xffffffffu : ((1u << (8 * keyLength)) - 1u);
  return PrefixProbe{mask, keyOf(prefix, 0) & mask, prefix.substr(keyLength)};
}

bool NameIndex::rowMatches(std::uint32_t row, const PrefixProbe& probe) const {
  if ((wordRows_[row].key & probe.mask) != probe.wanted) return false;
  return probe.rest.empty() || textOf(folded_).substr(wordOffsets_[row] + 4, probe.rest.size()) == probe.rest;
}

void NameIndex::collectWordPrefix(std::string_view prefix, std::vector<EntryId>& candidates) const {
  const PrefixProbe probe = probeOf(prefix);
  EntryId last = kNoEntry;
  // The rest of a long prefix is left to the callers: comparing it here would read the folded
  // names at random for every row, while callers test only the candidates they still want.
  for (const KeyedRow& keyed : rowsByFirstByte_[probe.wanted & 0xff].span()) {
    if ((keyed.key & probe.mask) != probe.wanted) continue;
    const WordRow& row = wordRows_[keyed.row];
    // The copied key may belong to a retired row, hence the second look in the word table.
    // Comparing with just the last entry is enough to avoid duplicates, since storeName() appends
    // all rows of an entry together.
    if (row.key == 0 || row.entry == last) continue;  // retired, or the entry's second such word
    const EntryId id = row.entry;
    last = id;
    candidates.push_back(id);
  }
}

bool NameIndex::hasWordPrefix(EntryId id, std::string_view prefix) const {
  const PrefixProbe probe = probeOf(prefix);
  const Entry& entry = entries_[id];
  for (std::uint32_t row = entry.firstWord; row < entry.firstWord + entry.wordCount; ++row)
    if (rowMatches(row, probe)) return true;
  return false;
}

std::string_view NameIndex::name(EntryId id) const {
  return textOf(names_).substr(entries_[id].nameOffset, entries_[id].nameLength);
}

FoldedView NameIndex::foldedName(EntryId id) const {
  const Entry& entry = entries_[id];
  return FoldedView{textOf(folded_).substr(entry.foldedOffset, entry.foldedLength),
                    wordOffsets_.span().subspan(entry.firstWord, entry.wordCount), entry.foldedOffset};
}

std::string NameIndex::path(EntryId id) const {
  std::vector<std::string_view> parts;
  // Collects names from the entry up to its root, so they are joined in reverse below.
  for (EntryId at = id; at != kNoEntry; at = entries_[at].parent) parts.push_back(name(at));
  std::string out;
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    // The root "/" already ends in a slash, so "/" and "usr" join as "/usr", not "//usr".
    if (!out.empty() && out.back() != '/') out += '/';
    out.append(*part);
  }
  return out;
}

std::optional<EntryId> NameIndex::childNamed(EntryId folder, std::string_view childName) const {
  // A linear scan comparing names as stored, so case and accents count.
  for (const EntryId child : children(folder))
    if (name(child) == childName) return child;
  return std::nullopt;
}

std::optional<EntryId> NameIndex::find(std::string_view path) const {
  for (const EntryId root : roots()) {
    const std::string_view rootPath = name(root);
    std::string_view rest;
    if (path == rootPath) return root;
    // The root "/" is its own separator. Any other root must be followed by a slash, so that
    // "/data" does not claim "/database".
    if (rootPath == "/" && path.starts_with('/')) {
      rest = path.substr(1);
    } else if (path.starts_with(rootPath) && path.size() > rootPath.size() && path[rootPath.size()] == '/') {
      rest = path.substr(rootPath.size() + 1);
    } else {
      continue;
    }
    std::optional<EntryId> at = root;
    while (at && !rest.empty()) {
      const std::size_t slash = rest.find('/');
      at = childNamed(*at, rest.substr(0, slash));
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    // A root that covers the path but lacks the entry does not end the search; a later root may
    // still hold it.
    if (at) return at;
  }
  return std::nullopt;
}

void NameIndex::compactIfWasteful() {
  // Rebuilding waits for at least 1 MiB of waste that is also half the size of the names buffer: 3
  // MiB wasted beside 8 MiB of names is left alone.
  if (wastedBytes_ < (1u << 20) || wastedBytes_ < names_.size() / 2) return;
  GrowingArray<char> oldNames;
  // The old names move aside because storeName() appends to names_ while reading from them.
  oldNames.swap(names_);
  folded_.clear();
  wordRows_.clear();
  wordOffsets_.clear();
  for (GrowingArray<KeyedRow>& rows : rowsByFirstByte_) rows.clear();
  wastedBytes_ = 0;
  for (EntryId id = 0; id < entries_.size(); ++id) {
    Entry& entry = entries_[id];
    // The word table is empty now, so a leftover count would make storeName() retire rows that no
    // longer exist.
    entry.wordCount = 0;
    if (!(entry.flags & kLive)) continue;
    const std::string_view name = textOf(oldNames).substr(entry.nameOffset, entry.nameLength);
    entry.nameLength = entry.foldedLength = 0;
    // Folded text and word rows are worked out again from the name; roots, having no parent, stay
    // unsearchable.
    storeName(id, name, entry.parent != kNoEntry);
  }
  wastedBytes_ = 0;
}

}  // namespace vesk::fileindex
