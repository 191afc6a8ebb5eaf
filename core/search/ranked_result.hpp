#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "search/search_item.hpp"

namespace vesk {

// A SearchItem with the score it is ordered by. Listed (not matched) rows carry score 10.0
// and match score 1.0, above any fuzzy score.
struct RankedResult {
  SearchItem item;
  double score = 0;
  double matchScore = 0;
  double learnedBoost = 0;
  std::vector<std::uint32_t> highlight;

  bool operator==(const RankedResult&) const = default;

  // A row that tells the user something and cannot be performed; its id is "info:" + key.
  static RankedResult info(const std::string& key, const std::string& title, const std::string& symbol);
};

}  // namespace vesk
