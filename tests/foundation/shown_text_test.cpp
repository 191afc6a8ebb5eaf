#include "foundation/shown_text.hpp"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "foundation/text.hpp"

using namespace vesk::text;

TEST(ShownText, ControlsAndReorderingMarksAreShownEscaped) {
  struct Case {
    std::string in;
    std::string kept;     // with line feeds kept
    std::string escaped;  // on one line
  } cases[] = {
      {"plain name.txt", "plain name.txt", "plain name.txt"},
      {"caf\xC3\xA9 \xE2\x80\x9C\xF0\x9F\x91\x8D\xE2\x80\x9D", "caf\xC3\xA9 \xE2\x80\x9C\xF0\x9F\x91\x8D\xE2\x80\x9D",
       "caf\xC3\xA9 \xE2\x80\x9C\xF0\x9F\x91\x8D\xE2\x80\x9D"},
      {"a\nb", "a\nb", "a\\nb"},
      {"a\r\nb", "a\nb", "a\\r\\nb"},
      {"a\rb\tc", "a\\rb\\tc", "a\\rb\\tc"},
      {"\x1b[31mred\x07", "\\x1b[31mred\\x07", "\\x1b[31mred\\x07"},
      {std::string("nul\0end", 7), "nul\\x00end", "nul\\x00end"},
      {"del\x7f", "del\\x7f", "del\\x7f"},
      {"back\\slash", "back\\slash", "back\\slash"},
      // C1 controls: CSI, NEL.
      {"\xC2\x9B"
       "2J \xC2\x85",
       "\\u009b2J \\u0085", "\\u009b2J \\u0085"},
      // Marks that reorder: RLO, LRI ... PDI, LRM, RLM, ALM.
      {"evil\xE2\x80\xAEtxt.exe", "evil\\u202etxt.exe", "evil\\u202etxt.exe"},
      {"\xE2\x81\xA6x\xE2\x81\xA9\xE2\x80\x8E\xE2\x80\x8F\xD8\x9C", "\\u2066x\\u2069\\u200e\\u200f\\u061c",
       "\\u2066x\\u2069\\u200e\\u200f\\u061c"},
      // Ill-formed UTF-8: a stray continuation, a lone lead, an overlong form, a surrogate,
      // a scalar past U+10FFFF, a sequence cut short at the end.
      {"a\x80z", "a\\x80z", "a\\x80z"},
      {"a\xC3z", "a\\xc3z", "a\\xc3z"},
      {"\xC0\xAF", "\\xc0\\xaf", "\\xc0\\xaf"},
      {"\xED\xA0\x80", "\\xed\\xa0\\x80", "\\xed\\xa0\\x80"},
      {"\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80", "\\xf4\\x90\\x80\\x80"},
      {"end\xE2\x80", "end\\xe2\\x80", "end\\xe2\\x80"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(escapedControls(c.in, LineFeeds::kept), c.kept) << c.in;
    EXPECT_EQ(escapedControls(c.in, LineFeeds::escaped), c.escaped) << c.in;
    EXPECT_TRUE(isValidUTF8(escapedControls(c.in, LineFeeds::kept))) << c.in;
  }
}

TEST(ShownText, EveryByteComesOutAsItselfOrEscapedNeverRaw) {
  // Any text at all: nothing below U+0020 but kept line feeds, no DEL, no C1, no reordering
  // mark and no ill-formed byte comes out.
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  all += "\xE2\x80\xAE\xE2\x81\xA7\xC2\x80";
  for (const LineFeeds lineFeeds : {LineFeeds::kept, LineFeeds::escaped}) {
    const std::string out = escapedControls(all, lineFeeds);
    EXPECT_TRUE(isValidUTF8(out));
    for (const char32_t scalar : scalars(out)) {
      const bool lineFeed = scalar == '\n' && lineFeeds == LineFeeds::kept;
      EXPECT_TRUE(lineFeed || (scalar >= 0x20 && scalar != 0x7F && !(scalar >= 0x80 && scalar <= 0x9F) &&
                               scalar != 0x202E && scalar != 0x2067))
          << std::hex << static_cast<std::uint32_t>(scalar);
    }
  }
}

TEST(ShownText, FirstLinesCutsToTheLinesAndBytesGivenOnAScalarBoundary) {
  struct Case {
    std::string in;
    std::size_t lines, bytes;
    std::string out;
  } cases[] = {
      {"short", 6, 600, "short"},
      {"", 6, 600, ""},
      {"1\n2\n3", 3, 600, "1\n2\n3"},
      {"1\n2\n3\n", 3, 600, "1\n2\n3\n"},  // a last line feed starts no line
      {"1\n2\n3\n4", 3, 600, "1\n2\n3\u2026"},
      {"1\r\n2\r\n3", 2, 600, "1\r\n2\u2026"},
      {"abcdefghij", 6, 8, "abcde\u2026"},
      {"abcdefgh", 6, 8, "abcdefgh"},
      // "é" takes two bytes: never half of it.
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 6, 6, "\xC3\xA9\u2026"},
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 6, 7, "\xC3\xA9\xC3\xA9\u2026"},
      // The lines would fit, the bytes do not.
      {"one line\ntwo lines\nthree", 2, 12, "one line\u2026"},
      {"one line\ntwo lines\nthree", 2, 14, "one line\ntw\u2026"},
  };
  for (const Case& c : cases) {
    const std::string out = firstLines(c.in, c.lines, c.bytes);
    EXPECT_EQ(out, c.out) << c.in << " " << c.lines << " " << c.bytes;
    EXPECT_LE(out.size(), std::max(c.bytes, c.in.size() <= c.bytes ? c.in.size() : c.bytes));
  }
}

TEST(ShownText, CutSayingHowMuchCountsWhatIsLeftOutAndIsNotCutTwice) {
  EXPECT_EQ(cutSayingHowMuch("whole", 5), "whole");
  const std::string cut = cutSayingHowMuch(std::string(100, 'a'), 60);
  EXPECT_LE(cut.size(), 60u);
  const std::size_t kept = cut.find(" \u2026 (");
  ASSERT_NE(kept, std::string::npos) << cut;
  EXPECT_EQ(cut.substr(kept), " \u2026 (" + std::to_string(100 - kept) + " more bytes not shown)");
  EXPECT_EQ(cutSayingHowMuch(cut, 60), cut);
  // Never half a scalar.
  std::string accents;
  for (int i = 0; i < 100; ++i) accents += "\xC3\xA9";
  for (std::size_t most = 40; most < 48; ++most) EXPECT_TRUE(isValidUTF8(cutSayingHowMuch(accents, most))) << most;
}

TEST(ShownText, TheCutsReadNoFurtherThanTheyKeep) {
  // A text said to take 15 MB whose bytes past the first 64 KiB lie on a page that may not be
  // read: a cut that walked the whole text would end the test there.
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t readable = 64 * 1024;
  void* pages = mmap(nullptr, readable + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(pages, MAP_FAILED);
  ASSERT_EQ(mprotect(static_cast<char*>(pages) + readable, page, PROT_NONE), 0);
  std::memset(pages, 'x', readable);
  const std::string_view huge(static_cast<const char*>(pages), 15 * 1024 * 1024);

  EXPECT_EQ(firstLines(huge, 6, 600), std::string(597, 'x') + "\u2026");
  const std::string said = cutSayingHowMuch(huge, readable);
  EXPECT_LE(said.size(), readable);
  EXPECT_TRUE(said.ends_with(" more bytes not shown)")) << said.substr(said.size() - 60);
  munmap(pages, readable + page);
}
