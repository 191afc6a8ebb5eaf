// Preparing texts for matching: candidates (MatchText and catalogs, through prepare()) and
// typed queries (QueryText).
#include "search/match_preparation.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <iterator>
#include <tuple>
#include <utility>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include "search/byte_scan.hpp"
#include "search/fuzzy_matcher.hpp"

namespace vesk {
namespace matching {
namespace {

using text::Char;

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

// Appends one character of the candidate, given after the one before it.
void append(PreparedText& out, Char folded, const CharacterClass& current, const CharacterClass* previous) {
  if (isWordStart(current, previous)) out.wordStarts.push_back(static_cast<std::uint32_t>(out.chars.size()));
  out.chars.push_back(folded);
  out.bytes.push_back(byteOf(folded));
  out.charSet |= charBit(folded);
  if (folded >= 0x80) out.isAscii = false;
}

// ASCII text is one character per byte, except that CR LF is one character: no grapheme
// segmentation needed. Written in place, as this is most of the work of building a catalog.
void prepareAscii(std::string_view candidate, PreparedText& out) {
  const std::size_t size = candidate.size();
  out.bytes.resize(size);
  out.chars.resize(size);
  out.wordStarts.resize(size);
  std::size_t length = 0;
  std::size_t starts = 0;
  const CharacterClass* previous = nullptr;
  constexpr CharacterClass kLineBreak{};  // CR LF is neither separator, letter nor digit
  for (std::size_t i = 0; i < size; ++i) {
    const CharacterClass* current = &kAsciiClasses[static_cast<unsigned char>(candidate[i])];
    Char folded = static_cast<Char>(foldAscii(candidate[i]));
    if (candidate[i] == '\r' && i + 1 < size && candidate[i + 1] == '\n') {
      static const Char crLf = text::foldChar("\r\n");
      current = &kLineBreak;
      folded = crLf;
      out.isAscii = false;
      ++i;
    }
    if (isWordStart(*current, previous)) out.wordStarts[starts++] = static_cast<std::uint32_t>(length);
    out.chars[length] = folded;
    out.bytes[length] = byteOf(folded);
    out.charSet |= charBit(folded);
    ++length;
    previous = current;
  }
  out.bytes.resize(length);
  out.chars.resize(length);
  out.wordStarts.resize(starts);
}

// The folded character and class of a character that is one scalar, remembered per scalar:
// names repeat their letters, and folding goes through ICU. Bit 63 marks a known entry, bits
// 32 to 35 hold the class, the low 32 bits the folded character.
std::pair<Char, CharacterClass> scalarFacts(std::string_view character, char32_t scalar) {
  static std::array<std::atomic<std::uint64_t>, 0x110000> known{};
  constexpr std::uint64_t kKnown = std::uint64_t{1} << 63;
  std::uint64_t entry = known[scalar].load(std::memory_order_relaxed);
  if ((entry & kKnown) == 0) {
    const CharacterClass c = classOf(character);
    const std::uint64_t flags = (c.separator ? 1 : 0) | (c.uppercase ? 2 : 0) | (c.lowercase ? 4 : 0) | (c.numeric ? 8 : 0);
    entry = kKnown | flags << 32 | text::foldChar(character);
    known[scalar].store(entry, std::memory_order_relaxed);
  }
  const auto flags = static_cast<unsigned>(entry >> 32);
  return {static_cast<Char>(entry), CharacterClass{.separator = (flags & 1) != 0,
                                                   .uppercase = (flags & 2) != 0,
                                                   .lowercase = (flags & 4) != 0,
                                                   .numeric = (flags & 8) != 0}};
}

// The scalar a character consists of, or a negative value when it holds more (or is broken).
UChar32 soleScalar(std::string_view character) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(character.data());
  const auto length = static_cast<std::int32_t>(character.size());
  std::int32_t at = 0;
  UChar32 scalar;
  U8_NEXT(bytes, at, length, scalar);
  return at == length ? scalar : -1;
}

void prepareUnicode(std::string_view candidate, PreparedText& out) {
  // Segment first: folding a character segments text of its own.
  thread_local std::vector<std::string_view> characters;
  characters.clear();
  text::forEachCharacter(candidate, [](std::string_view character) { characters.push_back(character); });
  CharacterClass previous;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const std::string_view character = characters[i];
    Char folded;
    CharacterClass current;
    if (character.size() == 1 && static_cast<unsigned char>(character[0]) < 0x80) {
      folded = static_cast<Char>(foldAscii(character[0]));
      current = kAsciiClasses[static_cast<unsigned char>(character[0])];
    } else if (const UChar32 scalar = soleScalar(character); scalar >= 0) {
      std::tie(folded, current) = scalarFacts(character, static_cast<char32_t>(scalar));
    } else {
      folded = text::foldChar(character);
      current = classOf(character);
    }
    append(out, folded, current, i == 0 ? nullptr : &previous);
    previous = current;
  }
}

char computeAsciiLead(char32_t scalar) {
  icu::UnicodeString folded(static_cast<UChar32>(scalar));
  folded.foldCase(U_FOLD_CASE_DEFAULT);
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  if (U_FAILURE(status)) return 0;
  const icu::UnicodeString decomposed = nfd->normalize(folded, status);
  if (U_FAILURE(status)) return 0;
  for (int32_t i = 0; i < decomposed.length(); i += U16_LENGTH(decomposed.char32At(i))) {
    const UChar32 c = decomposed.char32At(i);
    if (u_charType(c) == U_NON_SPACING_MARK) continue;
    return c < 0x80 ? static_cast<char>(c) : 0;
  }
  return 0;
}

}  // namespace

char asciiLead(char32_t scalar) {
  if (scalar < 0x80) return foldAscii(static_cast<char>(scalar));
  if (scalar > 0x10FFFF) return 0;
  // Worked out once per scalar met: 0 unknown yet, otherwise the lead plus one.
  static std::array<std::atomic<unsigned char>, 0x110000> leads{};
  unsigned char known = leads[scalar].load(std::memory_order_relaxed);
  if (known == 0) {
    known = static_cast<unsigned char>(computeAsciiLead(scalar) + 1);
    leads[scalar].store(known, std::memory_order_relaxed);
  }
  return static_cast<char>(known - 1);
}

std::uint64_t startMaskOf(std::span<const std::uint32_t> wordStarts) {
  std::uint64_t mask = 0;
  for (std::uint32_t start : wordStarts) {
    if (start < 64) mask |= std::uint64_t{1} << start;
  }
  return mask;
}

char byteOf(Char c) { return static_cast<char>(c < 0x80 ? c : 0x80 | (c & 0x7F)); }

// a-z and 0-9 get a bit each, every other character shares the rest by hash.
std::uint64_t charBit(Char c) {
  if (c >= U'a' && c <= U'z') return std::uint64_t{1} << (c - U'a');
  if (c >= U'0' && c <= U'9') return std::uint64_t{1} << (26 + c - U'0');
  return std::uint64_t{1} << (36 + (c * 2654435761u >> 16) % 28);
}

const PreparedText& prepare(std::string_view candidate) {
  thread_local PreparedText prepared;
  prepared.bytes.clear();
  prepared.chars.clear();
  prepared.wordStarts.clear();
  prepared.charSet = 0;
  prepared.isAscii = true;
  if (isAscii(candidate)) {
    prepareAscii(candidate, prepared);
  } else {
    prepareUnicode(candidate, prepared);
  }
  return prepared;
}

}  // namespace matching

QueryText::QueryText(std::string_view typed)
    : raw(typed), chars(text::foldedChars(text::trimmedSpacesAndTabs(typed))) {
  compact.reserve(chars.size());
  std::copy_if(chars.begin(), chars.end(), std::back_inserter(compact), [](text::Char c) { return c != U' '; });
  for (text::Char c : chars) bytes.push_back(matching::byteOf(c));
  for (text::Char c : compact) {
    compactBytes.push_back(matching::byteOf(c));
    charSet |= matching::charBit(c);
  }
}

MatchText::MatchText(std::string_view candidate) : original(candidate) {
  const matching::PreparedText& prepared = matching::prepare(candidate);
  chars = prepared.chars;
  wordStarts = prepared.wordStarts;
  wordStart.resize(chars.size());
  for (std::uint32_t start : wordStarts) wordStart[start] = true;
  charSet = prepared.charSet;
  bytes = prepared.bytes;
}

MatchView MatchText::view() const {
  return MatchView{bytes, matching::isAscii(bytes) ? nullptr : chars.data(), wordStarts, charSet,
                   matching::startMaskOf(wordStarts), false};
}

}  // namespace vesk
