#include "platform/file_index/name_query.hpp"

#include <algorithm>

#include "platform/file_index/predicate_evaluation.hpp"

namespace vesk::fileindex {

namespace {

// The name comparisons every result must satisfy that the word table can answer, longest
// literal first: the first narrows the scan the most, the others turn candidates away before
// the whole query is evaluated. Empty when the query has none.
std::vector<std::string_view> scannablePrefixes(const MetadataPredicate& predicate) {
  auto usable = [](const MetadataPredicate& p) -> const MetadataPattern* {
    if (p.kind != MetadataPredicate::Kind::comparison) return nullptr;
    const MetadataComparison& c = p.comparison;
    if (c.attribute != MetadataAttribute::displayName || c.negated) return nullptr;
    if (!c.pattern.wordBased || c.pattern.mode != kIndexFold || !continuesWordAt(c.pattern.pieces.front(), 0))
      return nullptr;
    return &c.pattern;
  };
  std::vector<std::string_view> prefixes;
  if (predicate.kind != MetadataPredicate::Kind::all) {
    if (const MetadataPattern* pattern = usable(predicate)) prefixes.push_back(pattern->pieces.front());
    return prefixes;
  }
  for (const MetadataPredicate& operand : predicate.operands)
    if (const MetadataPattern* pattern = usable(operand)) prefixes.push_back(pattern->pieces.front());
  std::stable_sort(prefixes.begin(), prefixes.end(),
                   [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
  return prefixes;
}

// Whether a folder is one of the scopes or lies below one; remembered along each walk.
class ScopeTest {
 public:
  // `memo` is scratch space, refilled here.
  ScopeTest(const NameIndex& index, const std::vector<EntryId>& scopes, std::vector<std::uint8_t>& memo)
      : index_(index), memo_(memo) {
    memo_.assign(index.idLimit(), kUnknown);
    for (const EntryId scope : scopes)
      if (scope < memo_.size()) memo_[scope] = kInside;
  }

  bool contains(EntryId id) {
    const EntryId parent = index_.parent(id);
    return parent != kNoEntry && insideOrIs(parent);
  }

 private:
  static constexpr std::uint8_t kUnknown = 0, kInside = 1, kOutside = 2;

  bool insideOrIs(EntryId folder) {
    EntryId at = folder;
    while (at != kNoEntry && memo_[at] == kUnknown) at = index_.parent(at);
    const std::uint8_t answer = at == kNoEntry ? kOutside : memo_[at];
    for (EntryId walk = folder; walk != at; walk = index_.parent(walk)) memo_[walk] = answer;
    return answer == kInside;
  }

  const NameIndex& index_;
  std::vector<std::uint8_t>& memo_;
};

// The newest `window` hits seen so far; tells at once whether a last use could still get in.
class NewestHits {
 public:
  explicit NewestHits(std::size_t window) : window_(window) {}

  bool couldEnter(const NameQueryHit& hit) const {
    return heap_.size() < window_ || (!heap_.empty() && newer(hit, heap_.front()));
  }
  void add(const NameQueryHit& hit) {
    heap_.push_back(hit);
    std::push_heap(heap_.begin(), heap_.end(), newer);
    if (heap_.size() > window_) {
      std::pop_heap(heap_.begin(), heap_.end(), newer);
      heap_.pop_back();
    }
  }
  std::vector<NameQueryHit> sorted() && {
    std::sort_heap(heap_.begin(), heap_.end(), newer);
    return std::move(heap_);
  }

  static bool newer(const NameQueryHit& a, const NameQueryHit& b) {
    return a.lastUse != b.lastUse ? a.lastUse > b.lastUse : a.id < b.id;
  }

 private:
  std::size_t window_;
  std::vector<NameQueryHit> heap_;  // the oldest of them at the front
};

}  // namespace

NameQueryResult runNameQuery(const NameIndex& index, const MetadataPredicate& predicate,
                             const std::vector<EntryId>& scopes, std::size_t window, bool readable) {
  // Kept from one query to the next on this thread: buffers this large made afresh for every
  // query would cost a page fault per 4 KB each time.
  thread_local std::vector<std::uint8_t> scopeMemo;
  thread_local std::vector<EntryId> candidates;
  candidates.clear();
  ScopeTest scope(index, scopes, scopeMemo);
  const std::vector<std::string_view> prefixes = scannablePrefixes(predicate);
  auto satisfies = [&](EntryId id) {
    if (index.isRoot(id)) return false;
    for (std::size_t i = 1; i < prefixes.size(); ++i)
      if (!index.hasWordPrefix(id, prefixes[i])) return false;
    const FileTypes types = index.types(id);
    const Truth truth = evaluate(predicate, FileFacts{index.name(id), index.foldedName(id), types.tree, types.primary});
    if (readable) {
      if (truth == Truth::no || !index.isRegularFile(id) || !isTextLike(types.tree)) return false;
    } else if (truth != Truth::yes) {
      return false;
    }
    return scope.contains(id);
  };

  if (!prefixes.empty()) {
    index.collectWordPrefix(prefixes.front(), candidates);
  } else {
    for (EntryId id = 0; id < index.idLimit(); ++id)
      if (index.isLive(id)) candidates.push_back(id);
  }

  NameQueryResult result;
  if (readable) {
    for (const EntryId id : candidates)
      if (satisfies(id)) result.hits.push_back(NameQueryHit{id, index.lastUse(id)});
    std::sort(result.hits.begin(), result.hits.end(), NewestHits::newer);
    return result;
  }
  // Most candidates are older than the newest `window` found so far; their last use alone
  // turns them away, fetched a little ahead since candidates lie scattered through memory.
  constexpr std::size_t kAhead = 16;
  NewestHits newest(window);
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (i + kAhead < candidates.size()) __builtin_prefetch(index.lastUseAddress(candidates[i + kAhead]));
    const NameQueryHit hit{candidates[i], index.lastUse(candidates[i])};
    if (!newest.couldEnter(hit)) {
      result.more = true;
      continue;
    }
    if (satisfies(hit.id)) newest.add(hit);
  }
  result.hits = std::move(newest).sorted();
  return result;
}

}  // namespace vesk::fileindex
