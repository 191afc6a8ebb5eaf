#pragma once
// Runs a parsed query over the name index: entries under the given folders that satisfy it,
// most recently used first. Runs on the thread that owns the index.
#include <cstddef>
#include <vector>

#include "platform/file_index/metadata_predicate.hpp"
#include "platform/file_index/name_index.hpp"

namespace vesk::fileindex {

struct NameQueryHit {
  EntryId id = kNoEntry;
  std::int64_t lastUse = 0;
};

struct NameQueryResult {
  // Sorted newest first up to the window asked for; after it in no particular order.
  std::vector<NameQueryHit> hits;
};

// `scopes` are folder entries; an entry counts when one of them lies above it. Comparisons of
// contents are left open: when `readable` is set, only regular text-like files whose contents
// could still decide the query are returned (the candidates of a contents search), all sorted.
NameQueryResult runNameQuery(const NameIndex& index, const MetadataPredicate& predicate,
                             const std::vector<EntryId>& scopes, std::size_t window, bool readable = false);

}  // namespace vesk::fileindex
