#include <gtest/gtest.h>

#include "foundation/text.hpp"

using namespace vesk::text;

TEST(Characters, CountUserPerceivedCharacters) {
  struct Case {
    const char* text;
    std::size_t count;
  } cases[] = {
      {"", 0},
      {"abc", 3},
      {"a\r\nb", 3},                            // CR LF is one character
      {"e\xCC\x81", 1},                         // e + combining acute
      {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 1},  // thumbs up with skin tone
      {"\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", 1},  // regional indicator pair
      {"Caf\xC3\xA9!", 5},
  };
  for (const auto& c : cases) EXPECT_EQ(characterCount(c.text), c.count) << c.text;
}

TEST(Characters, CanonicallyEquivalentCharactersAreEqual) {
  EXPECT_EQ(charOf("\xC3\xA9"), charOf("e\xCC\x81"));
  EXPECT_EQ(charOf("\xC3\xA9"), 0xE9u);
  EXPECT_TRUE(canonicallyEqual("Caf\xC3\xA9", "Cafe\xCC\x81"));
  EXPECT_FALSE(canonicallyEqual("Cafe", "Caf\xC3\xA9"));
  // A cluster that has no single-scalar form gets a stable interned id.
  Char flag = charOf("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA");
  EXPECT_GE(flag, kFirstClusterId);
  EXPECT_EQ(flag, charOf("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"));
  EXPECT_EQ(charText(flag), "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA");
}

TEST(Folding, OneCharacterToOneCharacter) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"A", "a"},
      {"z", "z"},
      {"_", "_"},
      {"\xC3\x89", "e"} /* É */,
      {"e\xCC\x81", "e"},
      {"\xC3\x9F", "s"} /* ß folds to ss, first character kept */,
      {"\xC3\x85", "a"},
      {"\xCE\xA3", "\xCF\x83"} /* Σ */,
      {"\xE6\x97\xA5", "\xE6\x97\xA5"} /* 日 stays */,
      {"\r\n", "\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(foldChar(c.in), charOf(c.out)) << c.in;
  EXPECT_EQ(foldedChars("\xC3\x89t\xC3\xA9").size(), 3u);
}

TEST(Properties, ByFirstScalar) {
  EXPECT_TRUE(isLetter("\xC3\xA9"));
  EXPECT_TRUE(isUppercase("P"));
  EXPECT_FALSE(isUppercase("p"));
  EXPECT_TRUE(isLowercase("\xC3\xA9"));
  EXPECT_TRUE(hasNumericValue("3"));
  EXPECT_TRUE(hasNumericValue("\xC2\xBD"));  // ½
  EXPECT_FALSE(hasNumericValue("x"));
  EXPECT_TRUE(isWhitespace("\xC2\xA0"));
  EXPECT_TRUE(isNewline("\r\n"));
}

TEST(CaseMapping, FullMappingWithoutLocale) {
  EXPECT_EQ(lowercased("HELLO \xC3\x89T\xC3\x89"), "hello \xC3\xA9t\xC3\xA9");
  EXPECT_EQ(lowercased("I"), "i");  // no Turkish dotless i
  EXPECT_EQ(uppercased("stra\xC3\x9F"
                       "e"),
            "STRASSE");
}

TEST(Trimming, EachSetKeepsItsOwnMembers) {
  EXPECT_EQ(trimmedSpacesAndTabs(" \t\xC2\xA0x y\t "), "x y");
  EXPECT_EQ(trimmedSpacesAndTabs("\nx\n"), "\nx\n");
  EXPECT_EQ(trimmedWhitespaceAndNewlines("\n x \r\n"), "x");
  EXPECT_EQ(trimmedWhitespaceAndNewlines(" \n "), "");
}

TEST(Utf8, IllFormedBytesAreReplaced) {
  EXPECT_TRUE(isValidUTF8("caf\xC3\xA9"));
  EXPECT_FALSE(isValidUTF8("caf\xC3"));
  EXPECT_EQ(validUTF8("a\xFF"
                      "b"),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(characterCount("a\xFF"
                           "b"),
            3u);
}

TEST(Substrings, CountInCharacters) {
  EXPECT_EQ(prefixCharacters("e\xCC\x81"
                             "abc",
                             2),
            "e\xCC\x81"
            "a");
  // Texts no longer in bytes than the count come back whole, the way segmenting them would.
  for (const std::string_view text : {"", "\xC2\xAF\\_(\xE3\x83\x84)_/\xC2\xAF",
                                      "a\xFF"
                                      "b",
                                      "e\xCC\x81"
                                      "a"}) {
    EXPECT_EQ(prefixCharacters(text, text.size()), text);
  }
  EXPECT_EQ(prefixCharacters("r\xC3\xA9sum\xC3\xA9", 5), "r\xC3\xA9sum");
  EXPECT_EQ(substringCharacters("a\r\nbc", 1, 2), "\r\nb");
  EXPECT_EQ(substringCharacters("abc", 5), "");
}

TEST(Substrings, ShortenedTextEndsOnAScalarBoundaryWithAnEllipsis) {
  struct Case {
    std::string text;
    std::size_t maxBytes;
    std::string expected;
  };
  const std::string ellipsis = "\xE2\x80\xA6";
  const Case cases[] = {
      {"", 0, ""},
      {"abcdef", 6, "abcdef"},           // fits exactly
      {"abcdefg", 6, "abc" + ellipsis},  // three bytes of room for the ellipsis
      {"ab\xE2\x82\xAC"
       "cdef",
       7, "ab" + ellipsis},  // the euro sign does not fit whole
      {"a\xF0\x9F\x98\x80"
       "bcdef",
       8, "a\xF0\x9F\x98\x80" + ellipsis},
      {"abcdef", 2, ellipsis},  // less room than the ellipsis: the ellipsis alone
  };
  for (const Case& c : cases) EXPECT_EQ(shortened(c.text, c.maxBytes), c.expected) << c.text << " " << c.maxBytes;
  const std::string huge(16 * 1024 * 1024, '[');
  EXPECT_EQ(shortened(huge, 300).size(), 300u);
}

TEST(Characters, WalksCanNest) {
  std::vector<std::string> seen;
  forEachCharacter("\xC3\x89t\xC3\xA9 caf\xC3\xA9", [&](std::string_view c) {
    foldChar(c);  // splits the character again inside the walk
    EXPECT_EQ(characterCount("a\xC3\xA9"
                             "b"),
              3u);
    seen.emplace_back(c);
  });
  EXPECT_EQ(seen.size(), 8u);
}
