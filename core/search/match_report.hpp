#pragma once
// What the two ways of matching report: the score alone, when many candidates are filtered
// or ranked and only a few are shown, or the score with the positions to highlight. Pure
// functions: any thread.
#include <cstdint>
#include <numeric>
#include <vector>

namespace vesk::matching {

enum class Report { score, positions };

// The positions `from` to `from + count - 1`, when positions are wanted.
inline std::vector<std::uint32_t> runOf(std::size_t from, std::size_t count, Report report) {
  if (report == Report::score) return {};
  std::vector<std::uint32_t> indices(count);
  std::iota(indices.begin(), indices.end(), static_cast<std::uint32_t>(from));
  return indices;
}

}  // namespace vesk::matching
