#include "platform/file_index/name_query.hpp"

#include <algorithm>

#include "platform/file_index/predicate_evaluation.hpp"

namespace vesk::fileindex {

namespace {

// A name comparison every result must satisfy, that the word table can answer: the longest
// such literal narrows the scan the most. Nothing when the query has none.
const MetadataPattern* scannableClause(const MetadataPredicate& predicate) {
  auto usable = [](const MetadataPredicate& p) -> const MetadataPattern* {
    if (p.kind != MetadataPredicate::Kind::comparison) return nullptr;
    const MetadataComparison& c = p.comparison;
    if (c.attribute != MetadataAttribute::displayName || c.negated) return nullptr;
    if (!c.pattern.wordBased || c.pattern.mode != kIndexFold || !continuesWordAt(c.pattern.pieces.front(), 0))
      return nullptr;
    return &c.pattern;
  };
  if (predicate.kind != MetadataPredicate::Kind::all) return usable(predicate);
  const MetadataPattern* best = nullptr;
  for (const MetadataPredicate& operand : predicate.operands) {
    const MetadataPattern* pattern = usable(operand);
    if (pattern && (!best || pattern->pieces.front().size() > best->pieces.front().size())) best = pattern;
  }
  return best;
}

// Whether a folder is one of the scopes or lies below one; remembered along each walk.
class ScopeTest {
 public:
  ScopeTest(const NameIndex& index, const std::vector<EntryId>& scopes) : index_(index), memo_(index.idLimit(), kUnknown) {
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
  std::vector<std::uint8_t> memo_;
};

}  // namespace

NameQueryResult runNameQuery(const NameIndex& index, const MetadataPredicate& predicate,
                             const std::vector<EntryId>& scopes, std::size_t window, bool readable) {
  NameQueryResult result;
  ScopeTest scope(index, scopes);
  auto consider = [&](EntryId id) {
    if (index.isRoot(id)) return;
    const FileTypes types = index.types(id);
    const Truth truth = evaluate(predicate, FileFacts{index.name(id), index.foldedName(id), types.tree, types.primary});
    if (readable) {
      if (truth == Truth::no || !index.isRegularFile(id) || !isTextLike(types.tree)) return;
    } else if (truth != Truth::yes) {
      return;
    }
    if (!scope.contains(id)) return;
    result.hits.push_back(NameQueryHit{id, index.lastUse(id)});
  };
  if (const MetadataPattern* clause = scannableClause(predicate)) {
    index.forEachWordPrefix(clause->pieces.front(), consider);
  } else {
    for (EntryId id = 0; id < index.idLimit(); ++id)
      if (index.isLive(id)) consider(id);
  }
  auto newerFirst = [](const NameQueryHit& a, const NameQueryHit& b) {
    return a.lastUse != b.lastUse ? a.lastUse > b.lastUse : a.id < b.id;
  };
  const std::size_t sorted = readable ? result.hits.size() : std::min(window, result.hits.size());
  std::partial_sort(result.hits.begin(), result.hits.begin() + static_cast<std::ptrdiff_t>(sorted), result.hits.end(),
                    newerFirst);
  return result;
}

}  // namespace vesk::fileindex
