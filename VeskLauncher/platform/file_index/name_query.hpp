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
  std::vector<NameQueryHit> hits;  // newest first
  bool more = false;               // further entries may match beyond the window
};

// `scopes` are folder entries; an entry counts when one of them lies above it. At most `window`
// hits come back. Comparisons of contents are left open: when `readable` is set, every regular
// text-like file whose contents could still decide the query comes back (the candidates of a
// contents search), whatever the window.
NameQueryResult runNameQuery(const NameIndex& index, const MetadataPredicate& predicate,
                             const std::vector<EntryId>& scopes, std::size_t window, bool readable = false);

}  // namespace vesk::fileindex
