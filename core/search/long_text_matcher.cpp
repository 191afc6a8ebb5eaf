#include "search/long_text_matcher.hpp"

#include <algorithm>

#include "search/byte_scan.hpp"
#include "search/match_scores.hpp"

namespace vesk::matching {

namespace {

using text::Char;
using Positions = std::vector<std::uint32_t>;

// The tiers run over one-byte characters when the text is all ASCII and over folded
// characters otherwise; `Unit` is char or Char.
template <class Unit>
struct Texts {
  std::span<const Unit> query;    // with inner spaces
  std::span<const Unit> compact;  // without
  std::span<const Unit> text;
  std::span<const std::uint32_t> wordStarts;
};

std::size_t findChar(std::span<const char> text, std::size_t from, std::size_t to, char c) {
  return findByte(text, from, to, c);
}

std::size_t findChar(std::span<const Char> text, std::size_t from, std::size_t to, Char c) {
  while (from < to && text[from] != c) ++from;
  return from;
}

// Queries are a few characters long: a plain loop beats a call to memcmp.
template <class Unit>
bool equalAt(std::span<const Unit> text, std::size_t from, std::span<const Unit> part) {
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (text[from + i] != part[i]) return false;
  }
  return true;
}

// The earliest position of each query character in turn. Fills `out` and returns true when
// the query is a subsequence of the text.
template <class Unit>
bool greedyPositions(std::span<const Unit> query, std::span<const Unit> text, Positions& out) {
  out.clear();
  std::size_t search = 0;
  for (Unit c : query) {
    search = findChar(text, search, text.size(), c);
    if (search == text.size()) return false;
    out.push_back(static_cast<std::uint32_t>(search));
    ++search;
  }
  return true;
}

// Positions that keep runs together and land on word starts where they can. Returns false
// when this choice paints itself into a corner even though the greedy list exists.
template <class Unit>
bool preferringPositions(const Texts<Unit>& t, Positions& out) {
  out.clear();
  const std::span<const Unit> text = t.text;
  const std::span<const std::uint32_t> starts = t.wordStarts;
  std::size_t search = 0;
  std::size_t startCursor = 0;
  for (Unit c : t.compact) {
    std::size_t found = text.size();
    if (!out.empty() && search < text.size() && text[search] == c) {
      found = search;
    } else {
      while (startCursor < starts.size() && starts[startCursor] < search) ++startCursor;
      for (std::size_t s = startCursor; s < starts.size(); ++s) {
        if (text[starts[s]] == c) {
          found = starts[s];
          break;
        }
      }
      if (found == text.size()) {
        found = findChar(text, search, text.size(), c);
      }
    }
    if (found == text.size()) return false;
    out.push_back(static_cast<std::uint32_t>(found));
    search = found + 1;
  }
  return true;
}

// The first word start after position 0, at or after `from`, where the query begins.
template <class Unit>
std::optional<std::uint32_t> wordStartRun(const Texts<Unit>& t, std::size_t from) {
  const std::size_t n = t.query.size();
  for (std::uint32_t w : t.wordStarts) {
    if (w == 0 || w < from) continue;
    if (w + n > t.text.size()) break;
    if (equalAt(t.text, w, t.query)) return w;
  }
  return std::nullopt;
}

template <class Unit>
bool acronymPositions(const Texts<Unit>& t, Positions& out) {
  out.clear();
  const std::span<const std::uint32_t> starts = t.wordStarts;
  std::size_t cursor = 0;
  for (Unit c : t.compact) {
    while (cursor < starts.size() && t.text[starts[cursor]] != c) ++cursor;
    if (cursor == starts.size()) return false;
    out.push_back(starts[cursor]);
    ++cursor;
  }
  return true;
}

// The first position at or after `from` where the whole query stands.
template <class Unit>
std::optional<std::size_t> substringStart(std::span<const Unit> query, std::span<const Unit> text, std::size_t from) {
  if (query.size() > text.size()) return std::nullopt;
  const std::size_t last = text.size() - query.size() + 1;
  for (std::size_t p = findChar(text, from, last, query[0]); p < last; p = findChar(text, p + 1, last, query[0])) {
    if (equalAt(text, p, query)) return p;
  }
  return std::nullopt;
}

// The tiers after the cheap rejections, given the greedy positions of the compact query.
template <class Unit>
std::optional<Match> matchTiers(const Texts<Unit>& t, const Positions& greedy, Report report) {
  const std::size_t n = t.query.size();
  const std::size_t m = t.compact.size();
  const std::size_t length = t.text.size();

  // Exact, prefix, word-start and substring matches are all occurrences of the whole query,
  // so one search for its first occurrence serves the four of them. Without inner spaces the
  // query is the compact one, and an occurrence at p puts its j-th character at p + j, which
  // is never before the earliest place of that character.
  std::size_t from = 0;
  if (n == m) {
    for (std::size_t j = 0; j < m; ++j) from = std::max<std::size_t>(from, greedy[j] - j);
  }
  const std::optional<std::size_t> occurrence = substringStart(t.query, t.text, from);
  const double r = static_cast<double>(n) / static_cast<double>(length);
  if (occurrence == 0) {
    if (n == length) return Match{exactScore(), runOf(0, length, report)};
    return Match{prefixScore(r), runOf(0, n, report)};
  }
  if (occurrence) {
    if (auto w = wordStartRun(t, *occurrence)) return Match{wordStartScore(r), runOf(*w, n, report)};
  }

  thread_local Positions candidate;
  auto reported = [report](const Positions& positions) { return report == Report::score ? Positions{} : positions; };
  if (acronymPositions(t, candidate)) return Match{acronymScore(m, t.wordStarts.size()), reported(candidate)};
  if (occurrence) return Match{substringScore(r), runOf(*occurrence, n, report)};

  const double greedyScore = positionsScore(greedy, length, t.wordStarts);
  if (preferringPositions(t, candidate) && candidate != greedy) {
    const double preferringScore = positionsScore(candidate, length, t.wordStarts);
    if (preferringScore >= greedyScore) return Match{preferringScore, reported(candidate)};
  }
  return Match{greedyScore, reported(greedy)};
}

std::span<const char> spanOf(std::string_view bytes) { return {bytes.data(), bytes.size()}; }

}  // namespace

// `indices` ascend, so word starts are walked alongside them.
double positionsScore(std::span<const std::uint32_t> indices, std::size_t textLength,
                      std::span<const std::uint32_t> wordStarts) {
  const std::size_t m = indices.size();
  if (m == 0) return 0.0;
  std::size_t hits = 0;
  std::size_t adjacent = 0;
  std::size_t start = 0;
  for (std::size_t j = 0; j < m; ++j) {
    while (start < wordStarts.size() && wordStarts[start] < indices[j]) ++start;
    if (start < wordStarts.size() && wordStarts[start] == indices[j]) ++hits;
    if (j > 0 && indices[j] == indices[j - 1] + 1) ++adjacent;
  }
  return subsequenceScore(m, hits, adjacent, indices[0], indices[m - 1], textLength);
}

std::optional<Match> matchLongText(const QueryText& query, const MatchView& text, Report report) {
  const std::size_t length = text.size();
  // A text short enough for masks may keep its word starts as masks; a query too long for
  // them brings it here.
  thread_local Positions listed;
  std::span<const std::uint32_t> wordStarts = text.wordStarts.list();
  if (!text.wordStarts.isList()) {
    listed.assign(text.wordStarts.begin(), text.wordStarts.end());
    wordStarts = listed;
  }

  // Every tier places the compact query in order, so a text that does not hold it as a
  // subsequence matches nothing. On the one-byte forms this pass turns most candidates away;
  // for an ASCII text it also gives the earliest positions the tiers start from.
  thread_local Positions greedy;
  if (!greedyPositions(spanOf(query.compactBytes), spanOf(text.bytes), greedy)) return std::nullopt;
  if (text.chars == nullptr) {
    return matchTiers(Texts<char>{spanOf(query.bytes), spanOf(query.compactBytes), spanOf(text.bytes), wordStarts},
                      greedy, report);
  }
  const Texts<Char> wide{query.chars, query.compact, {text.chars, length}, wordStarts};
  if (!greedyPositions(wide.compact, wide.text, greedy)) return std::nullopt;
  return matchTiers(wide, greedy, report);
}

}  // namespace vesk::matching
