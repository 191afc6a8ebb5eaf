/*
 * Holds the fixed facts about each clipboard kind and decides which kind a copied text is. The
 * lookups share one table indexed by the enum's value. Detection trims the text, then tries the
 * strictest tests first: colour, link, and last the code markers or shell prefixes, chosen by the
 * number of lines. Whatever passes none of them is plain text.
 */
#include "content/clipboard_kind.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <unicode/unistr.h>

#include "content/clipboard_lines.hpp"
#include "foundation/text.hpp"
#include "foundation/text_pattern.hpp"

namespace vesk {

namespace {

struct KindInfo {
  ClipboardKind kind;
  std::string_view rawValue;
  std::string_view title;
  std::string_view symbolName;
  bool isDetectedFormat;
};

// The rows must stand in the order of the enum's cases, because infoOf uses the case's number as
// the index. A case inserted in one place alone would shift the answers of the kinds after it.
constexpr std::array<KindInfo, 5> kKindInfo = {{
    {ClipboardKind::text, "text", "Text", "text.alignleft", false},
    {ClipboardKind::link, "link", "Link", "link", true},
    {ClipboardKind::colour, "colour", "Colour", "paintpalette", true},
    {ClipboardKind::code, "code", "Code", "terminal", true},
    {ClipboardKind::image, "image", "Image", "photo", false},
}};

const KindInfo& infoOf(ClipboardKind kind) { return kKindInfo[static_cast<std::size_t>(kind)]; }

// Markers that make a text of two or more lines code, in the order they are tried.
constexpr std::array<std::string_view, 13> kCodeMarkers = {
    "{", "}", ";", "=>", "->", "func ", "def ", "let ", "const ", "import ", "return ", "</", "()",
};

// Shell-command beginnings that make a one-line text code, in the order they are tried.
constexpr std::array<std::string_view, 21> kShellPrefixes = {
    "make ",       "git ",    "npm ",     "npx ",  "yarn ", "pnpm ",    "brew ",   "cd ",  "ls ", "sudo ", "swift ",
    "xcodebuild ", "docker ", "kubectl ", "curl ", "ssh ",  "python3 ", "python ", "pip ", "./",  "$ ",
};

const TextPattern& hexColourPattern() {
  // Built on the first call and reused. Three, six or eight digits match, so "#fff" is a colour
  // and "#ffff" is not.
  static const TextPattern pattern("^#([0-9a-fA-F]{3}|[0-9a-fA-F]{6}|[0-9a-fA-F]{8})$", 0);
  return pattern;
}

const TextPattern& colourFunctionPattern() {
  static const TextPattern pattern("^(rgb|rgba|hsl|hsla)\\([^)]*\\)$", UREGEX_CASE_INSENSITIVE);
  return pattern;
}

const TextPattern& linkPattern() {
  static const TextPattern pattern("^(https?|ftp|mailto|file|ssh)://?[^\\s]+$", UREGEX_CASE_INSENSITIVE);
  return pattern;
}

bool hasWhitespaceCharacter(std::string_view text) {
  bool found = false;
  text::forEachCharacter(text, [&](std::string_view character) {
    // The walk goes on to the end of the text; once found is set, the remaining characters are no
    // longer tested.
    if (!found && text::isWhitespace(character)) found = true;
  });
  return found;
}

// Substring and prefix tests over whole user-perceived characters, so that a marker never
// matches half of a character (">" is not found in ">" followed by a combining mark).
bool containsCharacters(const std::vector<text::Char>& haystack, std::string_view needle) {
  return text::contains(haystack, text::chars(needle));
}

bool startsWithCharacters(const std::vector<text::Char>& haystack, std::string_view prefix) {
  return text::hasPrefix(haystack, text::chars(prefix));
}

}  // namespace

std::string_view rawValue(ClipboardKind kind) { return infoOf(kind).rawValue; }

std::optional<ClipboardKind> clipboardKindFromRawValue(std::string_view text) {
  for (const auto& info : kKindInfo) {
    if (info.rawValue == text) return info.kind;
  }
  return std::nullopt;
}

std::string_view title(ClipboardKind kind) { return infoOf(kind).title; }
std::string_view symbolName(ClipboardKind kind) { return infoOf(kind).symbolName; }
bool isDetectedFormat(ClipboardKind kind) { return infoOf(kind).isDetectedFormat; }

ClipboardKind detectClipboardKind(std::string_view input) {
  const std::string trimmed = text::trimmedWhitespaceAndNewlines(input);
  const icu::UnicodeString utf16 = icu::UnicodeString::fromUTF8(trimmed);

  if (hexColourPattern().found(utf16)) return ClipboardKind::colour;
  if (colourFunctionPattern().found(utf16)) return ClipboardKind::colour;
  if (!hasWhitespaceCharacter(trimmed) && linkPattern().found(utf16)) return ClipboardKind::link;

  // Counted on the trimmed text, so a line feed at either end does not turn a one-line copy into
  // several lines. Blank input trims to nothing and has no lines.
  const std::size_t lineCount = clipboardLines(trimmed).size();
  if (lineCount == 0) return ClipboardKind::text;
  const auto characters = text::chars(trimmed);
  // The two lists are never mixed. "x = 1;" is one line, so its semicolon is not looked at and it
  // stays text, while "a\nb;" is code. "git status" is code, but "git" alone is not, because the
  // prefix includes the space.
  if (lineCount >= 2) {
    for (auto marker : kCodeMarkers) {
      if (containsCharacters(characters, marker)) return ClipboardKind::code;
    }
  } else {
    for (auto prefix : kShellPrefixes) {
      if (startsWithCharacters(characters, prefix)) return ClipboardKind::code;
    }
  }
  return ClipboardKind::text;
}

}  // namespace vesk
