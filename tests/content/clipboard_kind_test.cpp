/*
 * Checks how copied text is sorted into kinds, and the fixed data attached to each kind. Detection
 * runs as a parameterised test, one instance per sample, so each sample fails on its own; the
 * second test walks a table of all kinds and compares stored text, title, symbol and flag, then
 * looks each kind up again by its stored text.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/clipboard_kind.hpp"

namespace vesk {
namespace {

struct DetectCase {
  std::string text;
  ClipboardKind expected;
};

class ClipboardKindDetect : public ::testing::TestWithParam<DetectCase> {};

TEST_P(ClipboardKindDetect, ClassifiesCopiedText) {
  const auto& c = GetParam();
  // The text goes into the message because the generated test names carry only an index.
  EXPECT_EQ(detectClipboardKind(c.text), c.expected) << "text: \"" << c.text << "\"";
}

// The samples sit in pairs on either side of a rule. Text is trimmed first, so "\n\ngit
// status\n\n" counts as one line and its shell prefix makes it code. "git status\nmore text" has
// two lines, where a prefix no longer helps and a marker is needed; the same words joined by CR LF
// count as one line and are code again. Prefixes include what follows the command name, which
// keeps "git" and "gitk --all" plain text. When adding a rule, add both the nearest match and the
// nearest miss.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipboardKindDetect,
    ::testing::Values(
        // Nothing to classify.
        DetectCase{"", ClipboardKind::text}, DetectCase{" \t\n\r\n \u00A0\u3000", ClipboardKind::text},
        // Hex colours: 3, 6 or 8 digits, after trimming.
        DetectCase{"#FFF", ClipboardKind::colour}, DetectCase{"#a1b2c3", ClipboardKind::colour},
        DetectCase{"#AABBCCDD", ClipboardKind::colour}, DetectCase{"#ABCD", ClipboardKind::text},
        DetectCase{"#12345", ClipboardKind::text}, DetectCase{"  #fff \n", ClipboardKind::colour},
        DetectCase{"\u00A0#fff\u2029", ClipboardKind::colour}, DetectCase{"#ggg", ClipboardKind::text},
        DetectCase{"#fff;", ClipboardKind::text},
        // Colour functions, case ignored; anything but ")" between the parentheses.
        DetectCase{"RGB(10, 20, 30)", ClipboardKind::colour}, DetectCase{"hsla(0,0%,0%,.5)", ClipboardKind::colour},
        DetectCase{"rgb(1,2", ClipboardKind::text}, DetectCase{"rgb(1,\n2)", ClipboardKind::colour},
        DetectCase{"rgb(1,2) x", ClipboardKind::text}, DetectCase{"rgbx(1,2,3)", ClipboardKind::text},
        // Links: listed schemes, one or two slashes, no whitespace anywhere.
        DetectCase{"https://example.com/a?b=c", ClipboardKind::link},
        DetectCase{"HTTP://EXAMPLE.COM", ClipboardKind::link}, DetectCase{"MAILTO://x", ClipboardKind::link},
        DetectCase{"ftp://files", ClipboardKind::link}, DetectCase{"file:///tmp/a", ClipboardKind::link},
        DetectCase{"ssh:/host", ClipboardKind::link}, DetectCase{"ssh:/ho st", ClipboardKind::text},
        DetectCase{"https://a\u00A0b", ClipboardKind::text}, DetectCase{"example.com", ClipboardKind::text},
        DetectCase{"gopher://x", ClipboardKind::text}, DetectCase{"mailto:someone@example.com", ClipboardKind::text},
        // Code of several lines needs a marker.
        DetectCase{"a = 1\nb = 2", ClipboardKind::text}, DetectCase{"a = 1;\nb = 2", ClipboardKind::code},
        DetectCase{"first\nthen call()", ClipboardKind::code}, DetectCase{"<p>\nhi</p>", ClipboardKind::code},
        DetectCase{"x\nlet", ClipboardKind::text}, DetectCase{"x\nlet y = 2", ClipboardKind::code},
        DetectCase{"one line; with a marker", ClipboardKind::text},
        // A marker must be whole characters: ">" with a combining mark on it is another character.
        DetectCase{"x ->\u0338 y\nz", ClipboardKind::text}, DetectCase{"x -> y\nz", ClipboardKind::code},
        // One line of code needs a shell prefix, case-sensitive.
        DetectCase{"git status", ClipboardKind::code}, DetectCase{"./run.sh", ClipboardKind::code},
        DetectCase{"$ echo hi", ClipboardKind::code}, DetectCase{"python3 -m venv x", ClipboardKind::code},
        DetectCase{"Git status", ClipboardKind::text}, DetectCase{"git", ClipboardKind::text},
        DetectCase{"  git log  ", ClipboardKind::code}, DetectCase{"gitk --all", ClipboardKind::text},
        // CR LF is one character and does not split lines; a bare line feed does.
        DetectCase{"git status\r\nmore text", ClipboardKind::code},
        DetectCase{"git status\nmore text", ClipboardKind::text},
        DetectCase{"git status\nmore text;", ClipboardKind::code}, DetectCase{"hello\r\nworld;", ClipboardKind::text},
        DetectCase{"\n\ngit status\n\n", ClipboardKind::code}, DetectCase{"plain words", ClipboardKind::text}));

TEST(ClipboardKind, CasesCarryTheirStoredTextTitleSymbolAndDetectedFlag) {
  struct Row {
    ClipboardKind kind;
    std::string raw, title, symbol;
    bool detected;
  };
  // Must stay in the order of kAllClipboardKinds, since the loop compares the two by index. Text
  // and image are not detected formats: text is what detection falls back to, and no sample above
  // expects an image.
  const Row rows[] = {
      {ClipboardKind::text, "text", "Text", "text.alignleft", false},
      {ClipboardKind::link, "link", "Link", "link", true},
      {ClipboardKind::colour, "colour", "Colour", "paintpalette", true},
      {ClipboardKind::code, "code", "Code", "terminal", true},
      {ClipboardKind::image, "image", "Image", "photo", false},
  };
  // Fatal on purpose: with differing sizes the loop below could index past the end of the kinds
  // array.
  ASSERT_EQ(kAllClipboardKinds.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const auto& row = rows[i];
    EXPECT_EQ(kAllClipboardKinds[i], row.kind);
    EXPECT_EQ(rawValue(row.kind), row.raw);
    EXPECT_EQ(title(row.kind), row.title);
    EXPECT_EQ(symbolName(row.kind), row.symbol);
    EXPECT_EQ(isDetectedFormat(row.kind), row.detected);
    EXPECT_EQ(clipboardKindFromRawValue(row.raw), row.kind);
  }
  // Lookup is exact. A title such as "Text", the other spelling "color" and an empty string all
  // give no kind, rather than falling back to text.
  EXPECT_EQ(clipboardKindFromRawValue("Text"), std::nullopt);
  EXPECT_EQ(clipboardKindFromRawValue("color"), std::nullopt);
  EXPECT_EQ(clipboardKindFromRawValue(""), std::nullopt);
}

}  // namespace
}  // namespace vesk
