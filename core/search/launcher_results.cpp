/*
 * Flattens the sections into one list of copied rows, leaving out titles and hints.
 */
#include "search/launcher_results.hpp"

namespace vesk {

std::vector<RankedResult> LauncherResults::allResults() const {
  std::vector<RankedResult> rows;
  for (const ResultSection& section : sections) rows.insert(rows.end(), section.results.begin(), section.results.end());
  return rows;
}

}  // namespace vesk
