#pragma once
// The score of each tier of the fuzzy matcher, shared by its two ways of finding the tiers
// (bit masks for short texts, position lists for long ones) so that both score alike.
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace vesk::matching {

// Each tier scores above every score of the tiers after it, whatever r, so a caller keeping
// scores above a floor may stop at the first tier whose score is not above it.
// r is the query's share of the text: query characters (inner spaces counted) / text characters.
inline double exactScore() { return 1.0; }
inline double prefixScore(double r) { return 0.9 + 0.08 * r; }
inline double wordStartScore(double r) { return 0.8 + 0.08 * r; }
inline double acronymScore(std::size_t queryCharacters, std::size_t wordStarts) {
  const double starts = static_cast<double>(std::max<std::size_t>(wordStarts, 1));
  return 0.72 + 0.06 * static_cast<double>(queryCharacters) / starts;
}
inline double substringScore(double r) { return 0.62 + 0.05 * r; }

inline constexpr double kBestSubsequenceScore = 0.58;

// A subsequence of `m` positions from `first` to `last` in a text of `length` characters,
// `hits` of them on word starts and `adjacent` right after the one before: 0.1 to 0.58.
// Always inlined: the scorer built for AVX2 calls it for many candidates, and a call into
// code built for other processors would cost it a clearing of its registers each time.
[[gnu::always_inline]] inline double subsequenceScore(std::size_t m, std::size_t hits, std::size_t adjacent,
                                                      std::uint32_t first, std::uint32_t last, std::size_t length) {
  const double size = static_cast<double>(length);
  double s = 0.25 + 0.15 * static_cast<double>(hits) / static_cast<double>(m) +
             0.12 * static_cast<double>(adjacent) / static_cast<double>(std::max<std::size_t>(m - 1, 1));
  s -= 0.05 * std::min(static_cast<double>(first) / 8.0, 1.0);
  const double gaps = static_cast<double>(last) - static_cast<double>(first) + 1.0 - static_cast<double>(m);
  s -= 0.05 * std::min(gaps / std::max(size, 1.0), 1.0);
  return std::min(std::max(s, 0.1), kBestSubsequenceScore);
}

}  // namespace vesk::matching
