#include "search/fuzzy_matcher.hpp"

#include <algorithm>
#include <array>
#include <numeric>
#include <span>

namespace vesk {

namespace {

using text::Char;
using Positions = std::vector<std::uint32_t>;

// What the word-start rule needs to know about one unfolded character.
struct CharacterClass {
  bool separator = false;
  bool uppercase = false;
  bool lowercase = false;
  bool numeric = false;
};

constexpr std::string_view kWordSeparators = " -_./\\()[]{}:,+&@'\"\t";

constexpr std::array<CharacterClass, 128> kAsciiClasses = [] {
  std::array<CharacterClass, 128> classes{};
  for (std::size_t byte = 0; byte < classes.size(); ++byte) {
    classes[byte] = {.separator = kWordSeparators.find(static_cast<char>(byte)) != std::string_view::npos,
                     .uppercase = byte >= 'A' && byte <= 'Z',
                     .lowercase = byte >= 'a' && byte <= 'z',
                     .numeric = byte >= '0' && byte <= '9'};
  }
  return classes;
}();

CharacterClass classOf(std::string_view character) {
  if (character.size() == 1 && static_cast<unsigned char>(character[0]) < kAsciiClasses.size()) {
    return kAsciiClasses[static_cast<unsigned char>(character[0])];
  }
  // Every separator is a single ASCII character.
  return {.separator = false,
          .uppercase = text::isUppercase(character),
          .lowercase = text::isLowercase(character),
          .numeric = text::hasNumericValue(character)};
}

bool isWordStart(const CharacterClass& current, const CharacterClass* previous) {
  if (current.separator) return false;
  if (previous == nullptr || previous->separator) return true;
  if (current.uppercase && previous->lowercase) return true;
  return current.numeric != previous->numeric;
}

// Plain ASCII without carriage returns has one character per byte (a CR LF pair would be
// one character), so it can be prepared without grapheme segmentation.
bool isSimpleAscii(std::string_view candidate) {
  return std::all_of(candidate.begin(), candidate.end(), [](char byte) {
    return static_cast<unsigned char>(byte) < 0x80 && byte != '\r';
  });
}

Char foldAscii(char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<Char>(byte + 32) : static_cast<Char>(byte);
}

// A coarse set of characters in 64 bits: a-z and 0-9 get a bit each, every other character
// shares the rest by hash. A query whose set is not inside a text's set cannot match it.
std::uint64_t charBit(Char c) {
  if (c >= U'a' && c <= U'z') return std::uint64_t{1} << (c - U'a');
  if (c >= U'0' && c <= U'9') return std::uint64_t{1} << (26 + c - U'0');
  return std::uint64_t{1} << (36 + (c * 2654435761u >> 16) % 28);
}

std::uint64_t charSetOf(std::span<const Char> chars) {
  std::uint64_t set = 0;
  for (Char c : chars) set |= charBit(c);
  return set;
}

// The position of the first `c` in [from, to), or `to`.
std::size_t findChar(std::span<const Char> text, std::size_t from, std::size_t to, Char c) {
  while (from < to && text[from] != c) ++from;
  return from;
}

// Queries are a few characters long: a plain loop beats a call to memcmp.
bool equalAt(std::span<const Char> text, std::size_t from, std::span<const Char> part) {
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (text[from + i] != part[i]) return false;
  }
  return true;
}

Positions run(std::size_t from, std::size_t count) {
  Positions indices(count);
  std::iota(indices.begin(), indices.end(), static_cast<std::uint32_t>(from));
  return indices;
}

double scoreOf(std::span<const std::uint32_t> indices, const MatchText& text) {
  const std::size_t m = indices.size();
  if (m == 0) return 0.0;
  const double length = static_cast<double>(text.chars.size());
  std::size_t hits = 0;
  std::size_t adjacent = 0;
  for (std::size_t j = 0; j < m; ++j) {
    if (indices[j] < text.wordStart.size() && text.wordStart[indices[j]]) ++hits;
    if (j > 0 && indices[j] == indices[j - 1] + 1) ++adjacent;
  }
  double s = 0.25 + 0.15 * static_cast<double>(hits) / static_cast<double>(m) +
             0.12 * static_cast<double>(adjacent) / static_cast<double>(std::max<std::size_t>(m - 1, 1));
  s -= 0.05 * std::min(static_cast<double>(indices[0]) / 8.0, 1.0);
  const double gaps = static_cast<double>(indices[m - 1]) - static_cast<double>(indices[0]) + 1.0 -
                      static_cast<double>(m);
  s -= 0.05 * std::min(gaps / std::max(length, 1.0), 1.0);
  return std::min(std::max(s, 0.1), 0.58);
}

// The earliest position of each query character in turn. Fills `out` and returns true when
// the query is a subsequence of the text.
bool greedyPositions(std::span<const Char> query, std::span<const Char> text, Positions& out) {
  out.clear();
  std::size_t search = 0;
  for (Char c : query) {
    search = findChar(text, search, text.size(), c);
    if (search == text.size()) return false;
    out.push_back(static_cast<std::uint32_t>(search));
    ++search;
  }
  return true;
}

// Positions that keep runs together and land on word starts where they can. Returns false
// when this choice paints itself into a corner even though the greedy list exists.
bool preferringPositions(std::span<const Char> query, const MatchText& candidate, Positions& out) {
  out.clear();
  const std::span<const Char> text = candidate.chars;
  const std::vector<std::uint32_t>& starts = candidate.wordStarts;
  std::size_t search = 0;
  std::size_t startCursor = 0;
  for (Char c : query) {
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
std::optional<std::uint32_t> wordStartRun(std::span<const Char> query, const MatchText& candidate, std::size_t from) {
  const std::size_t n = query.size();
  const std::size_t length = candidate.chars.size();
  for (std::uint32_t w : candidate.wordStarts) {
    if (w == 0 || w < from) continue;
    if (w + n > length) break;
    if (equalAt(candidate.chars, w, query)) return w;
  }
  return std::nullopt;
}

bool acronymPositions(std::span<const Char> query, const MatchText& candidate, Positions& out) {
  out.clear();
  const std::vector<std::uint32_t>& starts = candidate.wordStarts;
  std::size_t cursor = 0;
  for (Char c : query) {
    while (cursor < starts.size() && candidate.chars[starts[cursor]] != c) ++cursor;
    if (cursor == starts.size()) return false;
    out.push_back(starts[cursor]);
    ++cursor;
  }
  return true;
}

// The first position at or after `from` where the whole query stands.
std::optional<std::size_t> substringStart(std::span<const Char> query, std::span<const Char> text, std::size_t from) {
  if (query.size() > text.size()) return std::nullopt;
  const std::size_t last = text.size() - query.size() + 1;
  for (std::size_t p = findChar(text, from, last, query[0]); p < last; p = findChar(text, p + 1, last, query[0])) {
    if (equalAt(text, p, query)) return p;
  }
  return std::nullopt;
}

}  // namespace

QueryText::QueryText(std::string_view typed)
    : raw(typed), chars(text::foldedChars(text::trimmedSpacesAndTabs(typed))) {
  compact.reserve(chars.size());
  std::copy_if(chars.begin(), chars.end(), std::back_inserter(compact), [](Char c) { return c != U' '; });
  charSet = charSetOf(compact);
}

MatchText::MatchText(std::string_view candidate) : original(candidate) {
  // Scratch space per thread, so that the record's own vectors are the only allocations and
  // lie next to each other: catalogs are scanned front to back on every keystroke.
  thread_local std::vector<CharacterClass> classes;
  classes.clear();
  if (isSimpleAscii(candidate)) {
    chars.resize(candidate.size());
    classes.resize(candidate.size());
    for (std::size_t i = 0; i < candidate.size(); ++i) {
      chars[i] = foldAscii(candidate[i]);
      classes[i] = kAsciiClasses[static_cast<unsigned char>(candidate[i])];
    }
  } else {
    // Segment first: folding a character segments text of its own.
    thread_local std::vector<std::string_view> characters;
    characters.clear();
    text::forEachCharacter(candidate, [](std::string_view character) { characters.push_back(character); });
    chars.reserve(characters.size());
    for (std::string_view character : characters) {
      chars.push_back(text::foldChar(character));
      classes.push_back(classOf(character));
    }
  }
  wordStart.resize(classes.size());
  std::size_t count = 0;
  for (std::size_t i = 0; i < classes.size(); ++i) {
    wordStart[i] = isWordStart(classes[i], i == 0 ? nullptr : &classes[i - 1]);
    if (wordStart[i]) ++count;
  }
  wordStarts.reserve(count);
  for (std::size_t i = 0; i < classes.size(); ++i) {
    if (wordStart[i]) wordStarts.push_back(static_cast<std::uint32_t>(i));
  }
  charSet = charSetOf(chars);
}

namespace FuzzyMatcher {

std::optional<Match> match(const QueryText& query, const MatchText& text) {
  const std::span<const Char> q = query.chars;
  const std::span<const Char> k = query.compact;
  const std::span<const Char> t = text.chars;
  const std::size_t n = q.size();
  const std::size_t m = k.size();
  const std::size_t length = t.size();
  if (m == 0 || length < m || (query.charSet & ~text.charSet) != 0) return std::nullopt;

  // Every tier places the compact query in order, so a text that does not hold it as a
  // subsequence matches nothing; this one pass turns most candidates away.
  thread_local Positions greedy;
  if (!greedyPositions(k, t, greedy)) return std::nullopt;

  // Exact, prefix, word-start and substring matches are all occurrences of the whole query,
  // so one search for its first occurrence serves the four of them. Without inner spaces the
  // query is the compact one, and an occurrence at p puts its j-th character at p + j, which
  // is never before the earliest place of that character.
  std::size_t from = 0;
  if (n == m) {
    for (std::size_t j = 0; j < m; ++j) from = std::max<std::size_t>(from, greedy[j] - j);
  }
  const std::optional<std::size_t> occurrence = substringStart(q, t, from);
  const double r = static_cast<double>(n) / static_cast<double>(length);
  if (occurrence == 0) {
    if (n == length) return Match{1.0, run(0, length)};
    return Match{0.9 + 0.08 * r, run(0, n)};
  }
  if (occurrence) {
    if (auto w = wordStartRun(q, text, *occurrence)) return Match{0.8 + 0.08 * r, run(*w, n)};
  }

  thread_local Positions candidate;
  if (acronymPositions(k, text, candidate)) {
    const double starts = static_cast<double>(std::max<std::size_t>(text.wordStarts.size(), 1));
    return Match{0.72 + 0.06 * static_cast<double>(m) / starts, candidate};
  }
  if (occurrence) return Match{0.62 + 0.05 * r, run(*occurrence, n)};

  const double greedyScore = scoreOf(greedy, text);
  if (preferringPositions(k, text, candidate) && candidate != greedy) {
    const double preferringScore = scoreOf(candidate, text);
    if (preferringScore >= greedyScore) return Match{preferringScore, candidate};
  }
  return Match{greedyScore, greedy};
}

double subsequenceScore(const std::vector<std::uint32_t>& indices, const MatchText& text) {
  return scoreOf(indices, text);
}

}  // namespace FuzzyMatcher

}  // namespace vesk
