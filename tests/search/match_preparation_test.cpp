// Preparing cuts a candidate into the characters the segmenter finds, folds each as a query's
// are folded and marks the word starts; most text beyond ASCII is taken a scalar at a time
// without the segmenter. Random texts mix scalars that stand alone with ones that join their
// neighbours (marks, joiners, jamo, regional indicators, viramas, prepended signs), CR LF and
// broken bytes, and are compared with the rules written out over the segmenter's characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text.hpp"
#include "search/fuzzy_matcher.hpp"
#include "search/match_preparation.hpp"

namespace vesk {
namespace {

constexpr std::string_view kSeparators = " -_./\\()[]{}:,+&@'\"\t";

bool isSeparator(std::string_view character) {
  return character.size() == 1 && kSeparators.find(character[0]) != std::string_view::npos;
}

// A word starts after nothing or a separator, at an upper-case letter after a lower-case one,
// and where digits begin or end.
std::vector<std::uint32_t> literalWordStarts(const std::vector<std::string>& characters) {
  std::vector<std::uint32_t> starts;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const std::string& c = characters[i];
    if (isSeparator(c)) continue;
    const bool startsWord = i == 0 || isSeparator(characters[i - 1]) ||
                            (text::isUppercase(c) && text::isLowercase(characters[i - 1])) ||
                            text::hasNumericValue(c) != text::hasNumericValue(characters[i - 1]);
    if (startsWord) starts.push_back(static_cast<std::uint32_t>(i));
  }
  return starts;
}

TEST(MatchPreparationTest, CharactersAndWordStartsAreTheSegmentersOnes) {
  const std::vector<std::string> pieces = {"a", "B", "7", " ", "-", "\u00E9", "\u00C9", "\u0416", "\u0436", "\u65E5",
                                           "\u00DF", "\u03A9", "\u0663", "\U0001F4C1",
                                           "\u0085",                      // alone: accented, Cyrillic, CJK,
                                                                          // Greek, Arabic digit, emoji, NEL
                                           "\u0301", "\u200D", "\u200C",  // combining acute, zero-width joiner
                                                                          // and non-joiner
                                           "\u0308", "\u036F", "\u0370",  // diaeresis, the last combining
                                                                          // diacritic, a letter after them
                                           "\x01", "\u0007\u0301",        // controls, one with a mark
                                           "\u1100", "\u1161", "\uAC00",  // Hangul jamo and syllable
                                           "\U0001F1E9", "\U0001F1EA",    // regional indicators
                                           "\u0915", "\u094D", "\u0937",  // Devanagari ka, virama, ssa
                                           "\u093E", "\u0600",            // a spacing mark and a prepended sign
                                           "\r", "\n", "\xFF", "\xE9"};   // CR, LF and broken bytes
  std::mt19937 random(9131);
  for (int i = 0; i < 20000; ++i) {
    std::string candidate;
    for (std::size_t n = random() % 12; n > 0; --n) candidate += pieces[random() % pieces.size()];
    const MatchText prepared(candidate);
    const std::vector<std::string> characters = text::characterTexts(candidate);
    ASSERT_EQ(prepared.chars, text::foldedChars(candidate)) << candidate;
    ASSERT_EQ(prepared.wordStarts, literalWordStarts(characters)) << candidate;
    std::uint64_t charSet = 0;
    for (text::Char c : prepared.chars) charSet |= matching::charBit(c);
    ASSERT_EQ(prepared.charSet, charSet) << candidate;
    ASSERT_EQ(matching::prepare(candidate).isAscii,
              std::ranges::all_of(prepared.chars, [](text::Char c) { return c < 0x80; }))
        << candidate;
  }
}

}  // namespace
}  // namespace vesk
