#pragma once
// The tiered fuzzy matcher: exact, prefix, word start, acronym, substring, subsequence.
// Queries and candidates are folded once (QueryText per keystroke, MatchText per catalog
// build); match() only compares folded characters.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/text.hpp"

namespace vesk {

struct QueryText {
  std::string raw;
  std::vector<text::Char> chars;    // trimmed of spaces and tabs, folded
  std::vector<text::Char> compact;  // chars without U+0020
  std::uint64_t charSet = 0;        // coarse set of the characters of compact (derived)

  QueryText() = default;
  explicit QueryText(std::string_view typed);
  bool isEmpty() const { return compact.empty(); }
  bool operator==(const QueryText&) const = default;
};

struct MatchText {
  std::string original;
  std::vector<text::Char> chars;  // one folded character per character of original
  std::vector<bool> wordStart;
  std::vector<std::uint32_t> wordStarts;
  // A coarse set of the characters of chars, derived by the constructor: match() turns away
  // texts that lack a character of the query without reading them.
  std::uint64_t charSet = 0;

  MatchText() = default;
  explicit MatchText(std::string_view candidate);
  bool operator==(const MatchText&) const = default;
};

struct Match {
  double score = 0;
  std::vector<std::uint32_t> indices;
  bool operator==(const Match&) const = default;
};

namespace FuzzyMatcher {
std::optional<Match> match(const QueryText& query, const MatchText& text);
// The subsequence tier's score of ascending positions in `text` (0.1 to 0.58; 0 for none).
double subsequenceScore(const std::vector<std::uint32_t>& indices, const MatchText& text);
}  // namespace FuzzyMatcher

}  // namespace vesk
