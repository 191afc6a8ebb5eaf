#include "search/fuzzy_matcher.hpp"

#include <limits>

#include <unicode/utf8.h>

#include "search/byte_scan.hpp"
#include "search/long_text_matcher.hpp"
#include "search/match_preparation.hpp"
#include "search/short_ascii_text.hpp"
#include "search/short_text_matcher.hpp"

namespace vesk::FuzzyMatcher {

std::optional<Match> match(const QueryText& query, const MatchView& text) {
  if (!mayHold(query, text.size(), text.charSet)) return std::nullopt;
  if (matching::isShortText(query, text)) return matching::matchShortText(query, text);
  return matching::matchLongText(query, text, matching::Report::positions);
}

std::optional<double> score(const QueryText& query, const MatchView& text) {
  const double found = scoreAbove(query, text, -std::numeric_limits<double>::infinity());
  if (found == kNoScore) return std::nullopt;
  return found;
}

double scoreAbove(const QueryText& query, const MatchView& text, double floor) {
  if (!mayHold(query, text.size(), text.charSet)) return kNoScore;
  if (matching::isShortText(query, text)) return matching::scoreShortText(query, text, floor);
  const std::optional<Match> found = matching::matchLongText(query, text, matching::Report::score);
  return found && found->score > floor ? found->score : kNoScore;
}

std::optional<Match> match(const QueryText& query, const MatchText& text) { return match(query, text.view()); }

double subsequenceScore(const std::vector<std::uint32_t>& indices, const MatchText& text) {
  return matching::positionsScore(indices, text.chars.size(), text.wordStarts);
}

std::optional<double> score(const QueryText& query, std::string_view candidate) {
  // Most lines of a filter's input are short ASCII paths: prepared in registers, not kept.
  matching::ShortAsciiText shortAscii;
  if (matching::prepareShortAscii(candidate, shortAscii)) return score(query, shortAscii.view);
  return score(query, matching::viewOf(matching::prepare(candidate)));
}

bool mayMatch(const QueryText& query, std::string_view candidate) {
  // A character of the text folds to an ASCII one only through one of its scalars (see
  // asciiLead), so the query's ASCII characters must stand in order among the ASCII bytes and
  // the leads of the other scalars; the query's other characters are left to match().
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(candidate.data());
  const auto length = static_cast<std::int32_t>(candidate.size());
  std::size_t at = 0;
  for (char c : query.compactBytes) {
    if (static_cast<unsigned char>(c) >= 0x80) continue;
    for (;;) {
      at = matching::findFoldedOrBeyondAscii(candidate, at, c);
      if (at == candidate.size()) return false;
      if (bytes[at] < 0x80) {
        ++at;
        break;
      }
      auto next = static_cast<std::int32_t>(at);
      UChar32 scalar;
      U8_NEXT(bytes, next, length, scalar);
      at = static_cast<std::size_t>(next);
      if (scalar >= 0 && matching::asciiLead(static_cast<char32_t>(scalar)) == c) break;
    }
  }
  return true;
}

}  // namespace vesk::FuzzyMatcher
