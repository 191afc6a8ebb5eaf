#pragma once
// The fuzzy matcher's tiers for texts of up to 128 characters, found with bit masks (bit i
// stands for position i; 64-bit masks up to 64 characters, 128-bit ones beyond): where each query character stands,
// then occurrences, word starts, acronyms and subsequences in a few bit operations each. Scores and positions are those
// of the tiers as written out for longer texts. Pure functions: any thread.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "search/fuzzy_matcher.hpp"

namespace vesk {
class MatchCatalog;
}

namespace vesk::matching {

// Whether matchShortText() takes this pair: a text and a query of at most 128 characters.
inline bool isShortText(const QueryText& query, const MatchView& text) {
  return text.size() <= 128 && query.chars.size() <= 128;
}

// For texts that passed the character-set test and hold at least as many characters as the
// compact query: the match with its positions, or its score alone.
std::optional<Match> matchShortText(const QueryText& query, const MatchView& text);
// The score alone, and only when it is above `floor`, else kNoScore: tiers that cannot beat
// it are skipped. A plain number, so that ranking many texts keeps it in a register.
double scoreShortText(const QueryText& query, const MatchView& text, double floor);

// Given a candidate's score and index, keeps it and answers with the floor from then on.
using KeepScore = double (*)(void* kept, double score, std::uint32_t index);
// FuzzyMatcher::scoreAbove() for each candidate of `catalog` from `begin` to `end` in order,
// with the floor `keep` last answered (`floor` at first): each score above it goes to `keep`.
// One call for many candidates, so that what the query alone decides is worked out once.
void scoreRange(const QueryText& query, const MatchCatalog& catalog, std::size_t begin, std::size_t end, double floor,
                KeepScore keep, void* kept);

}  // namespace vesk::matching
