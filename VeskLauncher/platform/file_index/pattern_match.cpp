#include "platform/file_index/pattern_match.hpp"

namespace vesk::fileindex {

namespace {

bool validEnd(const MetadataPattern& pattern, std::string_view text, std::size_t end) {
  if (pattern.wordBased) return !continuesWordAt(text, end);
  return end == text.size();
}

// The pieces after the first, from `from` on: middle pieces at their leftmost place, the last
// one anywhere it can end well (or nowhere needed when the pattern ends with a wildcard).
bool matchesRest(const MetadataPattern& pattern, std::string_view text, std::size_t from) {
  const auto& pieces = pattern.pieces;
  std::size_t at = from;
  for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
    const std::size_t found = text.find(pieces[i], at);
    if (found == std::string_view::npos) return false;
    at = found + pieces[i].size();
  }
  const std::string& last = pieces.back();
  if (last.empty()) return true;
  for (std::size_t found = text.find(last, at); found != std::string_view::npos; found = text.find(last, found + 1))
    if (validEnd(pattern, text, found + last.size())) return true;
  return false;
}

bool matchesFrom(const MetadataPattern& pattern, std::string_view text, std::size_t start) {
  const std::string& first = pattern.pieces.front();
  if (text.compare(start, first.size(), first) != 0) return false;
  if (pattern.pieces.size() == 1) return validEnd(pattern, text, start + first.size());
  return matchesRest(pattern, text, start + first.size());
}

}  // namespace

bool matchesPattern(const MetadataPattern& pattern, const FoldedView& value) {
  if (pattern.pieces.empty()) return false;
  if (!pattern.wordBased) return matchesFrom(pattern, value.text, 0);
  // "*" alone: every value.
  if (pattern.pieces.size() > 1 && pattern.pieces.front().empty()) return true;
  // A pattern that opens with punctuation ("\"quoted\"") is a word of its own wherever it stands.
  if (!continuesWordAt(pattern.pieces.front(), 0)) {
    for (std::size_t start = 0; start < value.text.size(); ++start)
      if (matchesFrom(pattern, value.text, start)) return true;
    return false;
  }
  for (const std::uint32_t start : value.wordStarts)
    if (matchesFrom(pattern, value.text, start - value.base)) return true;
  return false;
}

}  // namespace vesk::fileindex
