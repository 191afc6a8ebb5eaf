#pragma once
// The best candidates of a MatchCatalog for a typed query, as a keystroke over many prepared
// candidates wants them: every candidate scored (on several processors once the catalog is
// large enough that threads pay), each share keeping its best rows, the shares' rows merged.
// Any thread; readers may share a catalog nobody changes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/parallel_shares.hpp"
#include "search/fuzzy_matcher.hpp"
#include "search/match_catalog.hpp"

namespace vesk {

struct ScoredCandidate {
  double score = 0;
  std::uint32_t index = 0;  // in the catalog
  bool operator==(const ScoredCandidate&) const = default;
};

// Fewer candidates than this to a share and starting a thread costs more than it saves.
inline constexpr std::size_t kLeastCandidatesPerShare = 8192;
// Shares per processor: more shares than threads, so that threads the system starts late
// leave less to wait for.
inline constexpr std::size_t kSharesPerProcessor = 4;

// The `limit` best-scoring candidates, best first, ties in catalog order; whatever the number
// of processors used (at most `processors`), the same rows.
std::vector<ScoredCandidate> bestMatches(const QueryText& query, const MatchCatalog& catalog, std::size_t limit,
                                         std::size_t processors = processorsAvailable());

}  // namespace vesk
