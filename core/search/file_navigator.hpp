#pragma once
// Walking folders from the search field: a text beginning with "/" or "~" names a folder
// and a filter; the folder is listed as ranked rows, best matches first.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/navigation_query.hpp"
#include "search/ranked_result.hpp"

namespace vesk::FileNavigator {

// How many entries of one folder the launcher lists.
inline constexpr std::size_t kListLimit = 300;

// Nothing for a text that is not a folder path ("~user/..." included).
std::optional<NavigationQuery> parse(std::string_view typed, std::string_view home);

// With an empty filter, first a row for the folder itself (score 2); then at most `limit`
// entries, best match first and by name ignoring case. Hidden entries are listed when
// `showHidden` is set or the filter itself begins with ".". A folder that cannot be read
// lists no entries.
std::vector<RankedResult> list(const NavigationQuery& query, bool showHidden, std::string_view home, std::size_t limit);

}  // namespace vesk::FileNavigator
