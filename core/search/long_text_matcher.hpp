#pragma once
// The fuzzy matcher's tiers written out over lists of positions, for the texts and queries
// too long for the bit masks of short_text_matcher.hpp; over one-byte characters when the
// text is all ASCII, folded characters otherwise. Pure functions: any thread.
#include <cstdint>
#include <optional>
#include <span>

#include "search/fuzzy_matcher.hpp"
#include "search/match_report.hpp"

namespace vesk::matching {

// For texts that passed the character-set test and hold at least as many characters as the
// compact query.
std::optional<Match> matchLongText(const QueryText& query, const MatchView& text, Report report = Report::positions);

// The subsequence tier's score of ascending positions in a text of `length` characters.
double positionsScore(std::span<const std::uint32_t> indices, std::size_t length,
                      std::span<const std::uint32_t> wordStarts);

}  // namespace vesk::matching
