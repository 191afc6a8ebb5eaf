#pragma once
// The answer to one keystroke as the launcher window shows it: titled sections of rows, the
// mode they were built for, a folder being browsed, a special case to run and the file
// search to start.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "search/launcher_mode.hpp"
#include "search/navigation_query.hpp"
#include "search/ranked_result.hpp"
#include "search/search_response.hpp"

namespace vesk {

struct ResultSection {
  std::string title;
  std::optional<std::string> hint;  // a count or a tip beside the header
  std::vector<RankedResult> results;

  bool operator==(const ResultSection&) const = default;
};

// A file search through the file index that the launcher starts after showing the results.
struct FileSearchRequest {
  std::string term;       // already trimmed
  bool contents = false;  // search inside files rather than their names
  std::int64_t limit = 0;

  bool operator==(const FileSearchRequest&) const = default;
};

struct LauncherResults {
  std::vector<ResultSection> sections;
  std::optional<LauncherMode> mode;
  std::string term;  // the search-field text exactly as passed in
  std::optional<NavigationQuery> navigation;
  SearchResponse::Special special;
  std::optional<FileSearchRequest> fileSearch;
  bool isEmptyQuery = false;  // a blank query without mode
  bool isCalculation = false;

  // Every section's rows, in order.
  std::vector<RankedResult> allResults() const;

  bool operator==(const LauncherResults&) const = default;
};

}  // namespace vesk
