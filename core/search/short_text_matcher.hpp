#pragma once
// The fuzzy matcher's tiers for texts of up to 128 characters, found with bit masks (bit i
// stands for position i; 64-bit masks up to 64 characters, 128-bit ones beyond): where each query character stands,
// then occurrences, word starts, acronyms and subsequences in a few bit operations each. Scores and positions are those
// of the tiers as written out for longer texts. Pure functions: any thread.
#include <optional>

#include "search/fuzzy_matcher.hpp"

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

}  // namespace vesk::matching
