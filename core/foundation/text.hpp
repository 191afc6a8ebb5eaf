#pragma once
// UTF-8 text as people see it: user-perceived characters (extended grapheme clusters),
// canonical equivalence, the launcher's one-to-one character folding and the Unicode
// properties the search and content models ask about. Built on ICU with an ASCII fast path.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::text {

// One user-perceived character as a small value. A character made of one Unicode scalar
// (after NFC) is that scalar; a longer cluster gets an interned id at or above
// kFirstClusterId. Two canonically equivalent characters give the same Char.
using Char = std::uint32_t;
inline constexpr Char kFirstClusterId = 0x110000;

// Replaces every ill-formed UTF-8 sequence with U+FFFD; valid text comes back unchanged.
std::string validUTF8(std::string_view text);
bool isValidUTF8(std::string_view text);

// Calls `visit` with each user-perceived character of `text`, in order. CR LF is one character.
void forEachCharacter(std::string_view text, const std::function<void(std::string_view)>& visit);
// The characters as separate texts.
std::vector<std::string> characterTexts(std::string_view text);
std::size_t characterCount(std::string_view text);
// The first `count` characters / the characters from `from` on / a range of characters.
std::string prefixCharacters(std::string_view text, std::size_t count);
std::string substringCharacters(std::string_view text, std::size_t from, std::size_t count = std::string::npos);

// The Char of one character's text (the text must be one character).
Char charOf(std::string_view character);
std::vector<Char> chars(std::string_view text);
// The text of a Char (NFC).
std::string charText(Char c);

// Whole-character tests over lists of Chars, so that a part never matches half a character.
bool hasPrefix(std::span<const Char> whole, std::span<const Char> prefix);
bool hasSuffix(std::span<const Char> whole, std::span<const Char> suffix);
bool contains(std::span<const Char> haystack, std::span<const Char> needle);

// The launcher's folding of one character: CR LF and ASCII other than A-Z stay, A-Z become
// a-z, anything else is case-folded, decomposed, stripped of nonspacing marks and reduced
// to its first character (the character itself if nothing is left).
Char foldChar(std::string_view character);
std::vector<Char> foldedChars(std::string_view text);

// Canonical equivalence.
std::string nfc(std::string_view text);
bool canonicallyEqual(std::string_view a, std::string_view b);

// Unicode properties of a character, decided by its first scalar.
bool isLetter(std::string_view character);
bool isUppercase(std::string_view character);
bool isLowercase(std::string_view character);
bool hasNumericValue(std::string_view character);
bool isWhitespace(std::string_view character);  // White_Space property
bool isNewline(std::string_view character);     // LF, VT, FF, CR, CR LF, NEL, LS, PS
bool isLetterOrNumber(std::string_view character);
bool isLetterOrNumber(Char character);
// Same questions for a single scalar.
bool scalarIsWhitespace(char32_t scalar);
bool scalarIsSpaceOrTab(char32_t scalar);  // space separators (Zs) and U+0009

// Decoding and encoding single scalars.
std::vector<char32_t> scalars(std::string_view text);
std::string fromScalar(char32_t scalar);
char32_t firstScalar(std::string_view text);

// Full case mapping with no locale (root rules).
std::string lowercased(std::string_view text);
// A-Z lowered and every other byte kept: lowercased() for ASCII, and for texts whose other
// characters have no case, without loading the case tables.
std::string asciiLowercased(std::string_view text);
// The same in place, for a buffer reused across many texts.
void lowercaseAsciiInPlace(std::string& text);
std::string uppercased(std::string_view text);

// Trimming by scalar class.
std::string trimmed(std::string_view text, const std::function<bool(char32_t)>& isTrimmed);
// Leading and trailing space separators and tabs (lines breaks stay).
std::string trimmedSpacesAndTabs(std::string_view text);
// Whether the text holds nothing but space separators and tabs (true for ""); stops reading
// at the first other character.
bool isSpacesAndTabs(std::string_view text);
// Leading and trailing White_Space scalars, line breaks included.
std::string trimmedWhitespaceAndNewlines(std::string_view text);

// The text whole when it takes at most `maxBytes` bytes; else its longest beginning that
// ends on a character boundary and leaves room for "…", followed by "…". For text that is
// shown, where a script or a file could otherwise put megabytes on screen.
std::string shortened(std::string_view text, std::size_t maxBytes);

bool startsWith(std::string_view text, std::string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);

}  // namespace vesk::text
