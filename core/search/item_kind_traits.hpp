#pragma once
// What the search knows of each result kind beyond its name: how the ranking favours it and
// whether picking one teaches the ranking. Plain functions over one table; any thread.
#include "search/item_kind.hpp"

namespace vesk {

// What the ranking adds to the score of a result of the kind.
double rankingBonus(ItemKind kind);
// False for the kinds whose picks the launcher does not learn from (calculations, web searches).
bool learnsFromPicks(ItemKind kind);

}  // namespace vesk
