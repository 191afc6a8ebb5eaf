#include "search/best_matches.hpp"

#include <algorithm>
#include <limits>

namespace vesk {
namespace {

bool isBetter(const ScoredCandidate& a, const ScoredCandidate& b) {
  return a.score != b.score ? a.score > b.score : a.index < b.index;
}

// The best `limit` of the candidates from `begin` to `end`, in no order. Candidates come in
// order of index, so once `limit` rows are kept a candidate must score above the worst of
// them to be better.
std::vector<ScoredCandidate> bestOfShare(const QueryText& query, const MatchCatalog& catalog, std::size_t limit,
                                         std::size_t begin, std::size_t end) {
  std::vector<ScoredCandidate> rows;
  const std::size_t pruneAt = limit > (end - begin) / 2 ? std::numeric_limits<std::size_t>::max() : 2 * limit;
  rows.reserve(std::min(pruneAt, end - begin));
  double floor = -std::numeric_limits<double>::infinity();
  for (std::size_t i = begin; i < end; ++i) {
    const double score = FuzzyMatcher::scoreAbove(query, catalog[i], floor);
    if (score == kNoScore) continue;
    rows.push_back({score, static_cast<std::uint32_t>(i)});
    if (rows.size() == pruneAt) {
      std::nth_element(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(limit - 1), rows.end(), isBetter);
      rows.resize(limit);
      floor = rows.back().score;
    }
  }
  return rows;
}

}  // namespace

std::vector<ScoredCandidate> bestMatches(const QueryText& query, const MatchCatalog& catalog, std::size_t limit,
                                         std::size_t processors) {
  if (limit == 0 || query.isEmpty()) return {};
  const std::size_t shares =
      processors <= 1 ? 1 : shareCount(catalog.size(), kLeastCandidatesPerShare, kSharesPerProcessor * processors);
  std::vector<std::vector<ScoredCandidate>> found(shares);
  inShares(catalog.size(), shares, processors - 1, [&](std::size_t share, std::size_t begin, std::size_t end) {
    found[share] = bestOfShare(query, catalog, limit, begin, end);
  });

  std::vector<ScoredCandidate> rows = std::move(found[0]);
  for (std::size_t share = 1; share < shares; ++share)
    rows.insert(rows.end(), found[share].begin(), found[share].end());
  const std::size_t kept = std::min(limit, rows.size());
  std::partial_sort(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(kept), rows.end(), isBetter);
  rows.resize(kept);
  return rows;
}

}  // namespace vesk
