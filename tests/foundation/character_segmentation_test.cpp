// forEachCharacter() leaves runs of ASCII to itself and hands ICU only the stretches beyond
// ASCII; the characters must be exactly those ICU finds in the whole text.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include "foundation/text.hpp"

namespace vesk::text {
namespace {

std::vector<std::string> icuCharacters(const std::string& text) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> breaker(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  UText* ut = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
  breaker->setText(ut, status);
  std::vector<std::string> out;
  int32_t start = breaker->first();
  for (int32_t end = breaker->next(); end != icu::BreakIterator::DONE; start = end, end = breaker->next())
    out.push_back(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
  utext_close(ut);
  return out;
}

TEST(CharacterSegmentationTest, AgreesWithICUOnTheWholeText) {
  const std::vector<std::string> pieces = {
      "a",          "B",          " ",          "-",      "\r", "\n",
      "\t",         "1",          "\u00E9",     "\u0301",  // a letter, a combining accent (extends what precedes it)
      "\u0903",                                            // a spacing mark
      "\u0600",                                            // a Prepend character (joins what follows it)
      "\u200D",     "\U0001F469", "\U0001F4BB",            // ZWJ and pictographs
      "\U0001F1E9", "\U0001F1EA",                          // regional indicators
      "\u1100",     "\u1161",     "\uAC00",                // Hangul jamo and a syllable
      "\u65E5",     "\xFF",       "\xC3",                  // CJK, broken UTF-8
  };
  std::mt19937 random(4242);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    for (std::size_t n = random() % 12; n > 0; --n) text += pieces[random() % pieces.size()];
    ASSERT_EQ(characterTexts(text), icuCharacters(text)) << "text of " << text.size() << " bytes: " << text;
  }
}

}  // namespace
}  // namespace vesk::text
