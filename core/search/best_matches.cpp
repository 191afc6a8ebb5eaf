/*
 * Splits the catalog into shares, scores each into a list of its own and sorts the joined lists
 * for the final rows. While a share is scored, its worst kept score goes back to the scorer as the
 * floor a later candidate must beat.
 */
#include "search/best_matches.hpp"

#include <algorithm>
#include <limits>

#include "search/short_text_matcher.hpp"

namespace vesk {
namespace {

bool isBetter(const ScoredCandidate& a, const ScoredCandidate& b) {
  // The index breaks ties, so the order is total and the rows do not depend on how the catalog was
  // split.
  return a.score != b.score ? a.score > b.score : a.index < b.index;
}

// The best `limit` of the candidates from `begin` to `end`, in no order. Candidates come in
// order of index, so once `limit` rows are kept a candidate must score above the worst of
// them to be better.
struct ShareRows {
  std::vector<ScoredCandidate> rows;
  std::size_t limit;
  std::size_t pruneAt;
  double floor = -std::numeric_limits<double>::infinity();

  static double keep(void* kept, double score, std::uint32_t index) {
    ShareRows& share = *static_cast<ShareRows*>(kept);
    share.rows.push_back({score, index});
    // Pruning waits for a full buffer, which spreads its cost over many candidates: with a limit
    // of 10, the 20th row cuts the list back to 10.
    if (share.rows.size() == share.pruneAt) {
      std::nth_element(share.rows.begin(), share.rows.begin() + static_cast<std::ptrdiff_t>(share.limit - 1),
                       share.rows.end(), isBetter);
      share.rows.resize(share.limit);
      // nth_element put the worst kept row at limit - 1, which is the last one after the resize.
      share.floor = share.rows.back().score;
    }
    return share.floor;
  }
};

std::vector<ScoredCandidate> bestOfShare(const QueryText& query, const MatchCatalog& catalog, std::size_t limit,
                                         std::size_t begin, std::size_t end) {
  // Past half the share, twice the limit could never be reached, so pruning is off and the
  // doubling cannot overflow.
  ShareRows share{{}, limit, limit > (end - begin) / 2 ? std::numeric_limits<std::size_t>::max() : 2 * limit};
  share.rows.reserve(std::min(share.pruneAt, end - begin));
  matching::scoreRange(query, catalog, begin, end, share.floor, &ShareRows::keep, &share);
  return std::move(share.rows);
}

}  // namespace

std::vector<ScoredCandidate> bestMatches(const QueryText& query, const MatchCatalog& catalog, std::size_t limit,
                                         std::size_t processors) {
  // A limit of zero must stop here, since pruning computes limit - 1.
  if (limit == 0 || query.isEmpty()) return {};
  const std::size_t shares =
      processors <= 1 ? 1 : shareCount(catalog.size(), kLeastCandidatesPerShare, kSharesPerProcessor * processors);
  std::vector<std::vector<ScoredCandidate>> found(shares);
  inShares(catalog.size(), shares, processors - 1, [&](std::size_t share, std::size_t begin, std::size_t end) {
    // Each share writes only its own slot, so no lock is needed.
    found[share] = bestOfShare(query, catalog, limit, begin, end);
  });

  // Any row of the final result is also among the best of its own share, so joining the lists
  // loses none.
  std::vector<ScoredCandidate> rows = std::move(found[0]);
  for (std::size_t share = 1; share < shares; ++share)
    rows.insert(rows.end(), found[share].begin(), found[share].end());
  const std::size_t kept = std::min(limit, rows.size());
  std::partial_sort(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(kept), rows.end(), isBetter);
  rows.resize(kept);
  return rows;
}

}  // namespace vesk
