// match() takes shortcuts (a character-set check, one search for the whole query shared by
// four tiers). This compares it with the tiers written out literally, on many small random
// texts over a few letters, separators, digits and a non-ASCII letter.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "search/fuzzy_matcher.hpp"

namespace vesk {
namespace {

using text::Char;
using Positions = std::vector<std::uint32_t>;

// The length check comes first, so a start near the end of the text is refused instead of being
// read past.
bool occursAt(const std::vector<Char>& t, std::size_t at, const std::vector<Char>& q) {
  if (at + q.size() > t.size()) return false;
  for (std::size_t i = 0; i < q.size(); ++i) {
    if (t[at + i] != q[i]) return false;
  }
  return true;
}

Positions run(std::size_t from, std::size_t count) {
  Positions p;
  for (std::size_t i = 0; i < count; ++i) p.push_back(static_cast<std::uint32_t>(from + i));
  return p;
}

// Takes the earliest place for each character. It fails exactly when k is no subsequence of t, so
// a failure here settles that there is no match.
std::optional<Positions> greedyList(const std::vector<Char>& k, const std::vector<Char>& t) {
  Positions out;
  std::size_t search = 0;
  for (Char c : k) {
    while (search < t.size() && t[search] != c) ++search;
    if (search == t.size()) return std::nullopt;
    out.push_back(static_cast<std::uint32_t>(search++));
  }
  return out;
}

// Tries the place right after the last hit, then the next fitting word start, then the earliest
// place. For "bd" in "abcd bxd" that gives {5, 7} where the greedy list gives {1, 3}. It can also
// fail where greedy succeeds: in "xabc a" the "a" lands on 5 and leaves no "c" for "ac".
std::optional<Positions> preferringList(const std::vector<Char>& k, const MatchText& text) {
  const std::vector<Char>& t = text.chars;
  Positions out;
  std::size_t search = 0;
  for (Char c : k) {
    std::optional<std::size_t> found;
    if (!out.empty() && out.back() + 1 < t.size() && t[out.back() + 1] == c) found = out.back() + 1;
    for (std::uint32_t w : text.wordStarts) {
      if (found) break;
      if (w >= search && t[w] == c) found = w;
    }
    for (std::size_t p = search; !found && p < t.size(); ++p) {
      if (t[p] == c) found = p;
    }
    if (!found) return std::nullopt;
    out.push_back(static_cast<std::uint32_t>(*found));
    search = *found + 1;
  }
  return out;
}

// The tiers run from the highest score down and the first hit returns, so their order is part of
// the definition.
std::optional<Match> literalMatch(const QueryText& query, const MatchText& text) {
  const std::vector<Char>& q = query.chars;
  const std::vector<Char>& k = query.compact;
  const std::vector<Char>& t = text.chars;
  const std::size_t n = q.size(), m = k.size(), length = t.size();
  // Compares the compact length, since the subsequence tier ignores inner spaces: "a b" has three
  // characters but may still match "ab".
  if (m == 0 || length < m) return std::nullopt;
  const double r = static_cast<double>(n) / static_cast<double>(length);
  if (q == t) return Match{1.0, run(0, length)};
  if (occursAt(t, 0, q)) return Match{0.9 + 0.08 * r, run(0, n)};
  for (std::uint32_t w : text.wordStarts) {
    // Position 0 was already tried as the prefix.
    if (w != 0 && occursAt(t, w, q)) return Match{0.8 + 0.08 * r, run(w, n)};
  }
  Positions acronym;
  std::size_t cursor = 0;
  // Word starts may be skipped but not reused: "v c" takes the first and third of "Visual Studio
  // Code", two of three, for 0.72 + 0.06 * 2 / 3 = 0.76.
  for (Char c : k) {
    while (cursor < text.wordStarts.size() && t[text.wordStarts[cursor]] != c) ++cursor;
    // Leaves the list shorter than m, so the size check below sends the query on to the next tier.
    if (cursor == text.wordStarts.size()) break;
    acronym.push_back(text.wordStarts[cursor++]);
  }
  if (acronym.size() == m) {
    return Match{
        0.72 + 0.06 * static_cast<double>(m) / static_cast<double>(std::max<std::size_t>(text.wordStarts.size(), 1)),
        acronym};
  }
  // Written as a sum because n counts inner spaces and can exceed length, where the unsigned
  // length - n would wrap around.
  for (std::size_t p = 0; p + n <= length; ++p) {
    if (occursAt(t, p, q)) return Match{0.62 + 0.05 * r, run(p, n)};
  }
  const std::optional<Positions> greedy = greedyList(k, t);
  if (!greedy) return std::nullopt;
  // Both lists are scored by the class's own function, so this tier compares which list is chosen.
  const double greedyScore = FuzzyMatcher::subsequenceScore(*greedy, text);
  if (const std::optional<Positions> preferring = preferringList(k, text)) {
    const double preferringScore = FuzzyMatcher::subsequenceScore(*preferring, text);
    // On a tie the word-start list wins, which decides the indices even though the score is the
    // same.
    if (preferringScore >= greedyScore) return Match{preferringScore, *preferring};
  }
  return Match{greedyScore, *greedy};
}

std::string randomText(std::mt19937& random, std::size_t maxLength) {
  static const std::vector<std::string> pieces = {"a", "b", "c", "A", "B", " ", "-", "1", "é", "É"};
  std::string text;
  const std::size_t length = random() % (maxLength + 1);
  for (std::size_t i = 0; i < length; ++i) text += pieces[random() % pieces.size()];
  return text;
}

TEST(FuzzyMatcherReferenceTest, AgreesWithTheTiersWrittenOut) {
  // A fixed seed, with plain remainders instead of a library distribution, gives the same texts on
  // every run, so a failure can be repeated.
  std::mt19937 random(20261214);
  for (int i = 0; i < 20000; ++i) {
    const std::string candidate = randomText(random, 12);
    const std::string typed = randomText(random, 4);
    const QueryText query(typed);
    const MatchText text(candidate);
    const std::optional<Match> expected = literalMatch(query, text);
    const std::optional<Match> actual = FuzzyMatcher::match(query, text);
    ASSERT_EQ(actual.has_value(), expected.has_value()) << "'" << typed << "' in '" << candidate << "'";
    if (!expected) continue;
    ASSERT_EQ(actual->indices, expected->indices) << "'" << typed << "' in '" << candidate << "'";
    ASSERT_DOUBLE_EQ(actual->score, expected->score) << "'" << typed << "' in '" << candidate << "'";
  }
}

}  // namespace
}  // namespace vesk
