#pragma once
#include <utility>

#include "search/ranked_result.hpp"

namespace vesk {

// A row that is listed rather than matched: score 10 and match score 1, above every fuzzy
// score, so listed rows sort first.
inline RankedResult listedRow(SearchItem item) { return RankedResult{std::move(item), 10.0, 1.0, 0.0, {}}; }

}  // namespace vesk
