// Preparing texts for matching: candidates (MatchText and catalogs, through prepare()) and
// typed queries (QueryText).
#include "search/match_preparation.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <iterator>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include "foundation/ascii.hpp"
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

constexpr bool isWordStart(const CharacterClass& current, const CharacterClass* previous) {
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

// The word-start rule over ASCII, as a table: the kind of a byte (kOther also stands for
// CR LF, which is neither separator, letter nor digit), and whether a character of one kind
// starts a word after one of another (kNone: nothing before).
enum AsciiKind : std::uint8_t { kOther, kSeparator, kUpper, kLower, kDigit, kNone };

constexpr CharacterClass classOfKind(std::uint8_t kind) {
  return {.separator = kind == kSeparator,
          .uppercase = kind == kUpper,
          .lowercase = kind == kLower,
          .numeric = kind == kDigit};
}

constexpr std::array<std::uint8_t, 128> kAsciiKinds = [] {
  std::array<std::uint8_t, 128> kinds{};
  for (std::size_t byte = 0; byte < kinds.size(); ++byte) {
    const CharacterClass c = kAsciiClasses[byte];
    kinds[byte] = c.separator ? kSeparator : c.uppercase ? kUpper : c.lowercase ? kLower : c.numeric ? kDigit : kOther;
  }
  return kinds;
}();

constexpr std::array<std::array<bool, kNone>, kNone + 1> kStartsWord = [] {
  std::array<std::array<bool, kNone>, kNone + 1> table{};
  for (std::uint8_t previous = 0; previous <= kNone; ++previous) {
    for (std::uint8_t current = 0; current < kNone; ++current) {
      const CharacterClass before = classOfKind(previous);
      table[previous][current] = isWordStart(classOfKind(current), previous == kNone ? nullptr : &before);
    }
  }
  return table;
}();

// The character-set bit of each ASCII byte as folded.
constexpr std::array<std::uint64_t, 128> kFoldedBits = [] {
  std::array<std::uint64_t, 128> bits{};
  for (std::size_t byte = 0; byte < bits.size(); ++byte)
    bits[byte] = charBit(static_cast<Char>(foldAscii(static_cast<char>(byte))));
  return bits;
}();

// ASCII text is one character per byte, except that CR LF is one character: no grapheme
// segmentation needed. Table-driven and written in place, as this is most of the work of
// building a catalog. Folded characters are only written out when a CR LF needs them.
void prepareAscii(std::string_view candidate, PreparedText& out) {
  static const Char crLf = text::foldChar("\r\n");
  const std::size_t size = candidate.size();
  out.bytes.resize(size);
  out.wordStarts.resize(size);
  // Written through plain pointers: stores through the vectors would make the compiler reload
  // them after every store.
  const auto* in = reinterpret_cast<const unsigned char*>(candidate.data());
  char* bytes = out.bytes.data();
  std::uint32_t* wordStarts = out.wordStarts.data();
  std::uint64_t charSet = 0;
  std::size_t length = 0;
  std::size_t starts = 0;
  std::uint8_t previous = kNone;
  for (std::size_t i = 0; i < size; ++i) {
    const unsigned char byte = in[i];
    const std::uint8_t kind = kAsciiKinds[byte];  // CR alone and CR LF are both kOther
    char folded = foldAscii(static_cast<char>(byte));
    std::uint64_t bit = kFoldedBits[byte];
    if (byte == '\r' && i + 1 < size && in[i + 1] == '\n') {
      folded = byteOf(crLf);
      bit = charBit(crLf);
      out.isAscii = false;
      ++i;
    }
    wordStarts[starts] = static_cast<std::uint32_t>(length);
    starts += kStartsWord[previous][kind] ? 1 : 0;
    bytes[length++] = folded;
    charSet |= bit;
    previous = kind;
  }
  out.charSet = charSet;
  out.bytes.resize(length);
  out.wordStarts.resize(starts);
  out.chars.clear();
  if (!out.isAscii) {
    // The one character beyond ASCII here is CR LF.
    out.chars.resize(length);
    for (std::size_t i = 0; i < length; ++i) {
      const auto byte = static_cast<unsigned char>(out.bytes[i]);
      out.chars[i] = byte < 0x80 ? byte : crLf;
    }
  }
}

// What preparing needs to know of a character that is one scalar.
struct ScalarFacts {
  Char folded = 0;
  CharacterClass characterClass;
  // No neighbour joins the scalar into a character of more: its grapheme cluster break
  // property is Other or Control, so only an Extend, ZWJ, SpacingMark or Prepend scalar, a
  // Hangul jamo or a regional indicator next to it could, and text of alone scalars has none.
  bool alone = false;
  // Its break property is Other: a combining mark after it joins it (a control stands apart).
  bool takesMarks = false;
};

// The facts of a scalar, remembered per scalar: names repeat their letters, and folding
// goes through ICU. Bit 63 marks a known entry, bits 32 to 37 hold the class, whether it
// stands alone and whether it takes marks, the low 32 bits the folded character.
ScalarFacts scalarFacts(std::string_view character, char32_t scalar) {
  static std::array<std::atomic<std::uint64_t>, 0x110000> known{};
  constexpr std::uint64_t kKnown = std::uint64_t{1} << 63;
  std::uint64_t entry = known[scalar].load(std::memory_order_relaxed);
  if ((entry & kKnown) == 0) {
    const CharacterClass c = classOf(character);
    const auto breakKind = u_getIntPropertyValue(static_cast<UChar32>(scalar), UCHAR_GRAPHEME_CLUSTER_BREAK);
    const bool alone = breakKind == U_GCB_OTHER || breakKind == U_GCB_CONTROL;
    const std::uint64_t flags = (c.separator ? 1 : 0) | (c.uppercase ? 2 : 0) | (c.lowercase ? 4 : 0) |
                                (c.numeric ? 8 : 0) | (alone ? 16 : 0) | (breakKind == U_GCB_OTHER ? 32 : 0);
    entry = kKnown | flags << 32 | text::foldChar(character);
    known[scalar].store(entry, std::memory_order_relaxed);
  }
  const auto flags = static_cast<unsigned>(entry >> 32);
  return {static_cast<Char>(entry),
          CharacterClass{.separator = (flags & 1) != 0,
                         .uppercase = (flags & 2) != 0,
                         .lowercase = (flags & 4) != 0,
                         .numeric = (flags & 8) != 0},
          (flags & 16) != 0, (flags & 32) != 0};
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

// The combining diacritical marks (U+0300 to U+036F), as names decomposed by some systems
// write accents: each joins the character before it unless that one is a control (no other
// segmentation rule reaches them), which keeps the class of its first scalar.
bool isCombiningDiacritic(UChar32 scalar) { return scalar >= 0x300 && scalar <= 0x36F; }

// Well-formed text whose scalars all stand alone, as most names beyond ASCII are (accented
// letters, other alphabets, CJK), is one character per scalar, or a letter and combining
// diacritics after it: no segmenting needed. Written in place like ASCII text. Returns false,
// with `out` part written, for any other text.
bool prepareScalars(std::string_view candidate, PreparedText& out) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(candidate.data());
  const auto size = static_cast<std::int32_t>(candidate.size());
  out.bytes.resize(candidate.size());
  out.chars.resize(candidate.size());
  out.wordStarts.resize(candidate.size());
  std::size_t length = 0;
  std::size_t starts = 0;
  CharacterClass previous;
  std::int32_t characterStart = 0;
  bool takesMarks = false;  // the character before may be joined by a combining mark
  bool joined = false;      // a mark joined a character: its folded form replaced the one before
  for (std::int32_t at = 0; at < size;) {
    const std::int32_t start = at;
    UChar32 scalar;
    U8_NEXT(bytes, at, size, scalar);
    if (scalar < 0 || scalar == '\r') return false;  // broken text and CR (LF) are segmented
    if (isCombiningDiacritic(scalar)) {
      if (!takesMarks) return false;
      const Char folded = text::foldChar(
          candidate.substr(static_cast<std::size_t>(characterStart), static_cast<std::size_t>(at - characterStart)));
      out.chars[length - 1] = folded;
      out.bytes[length - 1] = byteOf(folded);
      joined = true;
      continue;
    }
    characterStart = start;
    Char folded;
    CharacterClass current;
    if (scalar < 0x80) {
      folded = static_cast<Char>(foldAscii(static_cast<char>(scalar)));
      current = kAsciiClasses[static_cast<std::size_t>(scalar)];
      // A separator joined by a mark is no longer one: such text is left to segmenting.
      takesMarks = scalar >= 0x20 && scalar != 0x7F && !current.separator;
    } else {
      const std::string_view character =
          candidate.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start));
      const ScalarFacts facts = scalarFacts(character, static_cast<char32_t>(scalar));
      if (!facts.alone) return false;
      folded = facts.folded;
      current = facts.characterClass;
      takesMarks = facts.takesMarks;
    }
    out.wordStarts[starts] = static_cast<std::uint32_t>(length);
    starts += isWordStart(current, start == 0 ? nullptr : &previous) ? 1 : 0;
    out.chars[length] = folded;
    out.bytes[length++] = byteOf(folded);
    out.charSet |= charBit(folded);
    if (folded >= 0x80) out.isAscii = false;
    previous = current;
  }
  if (joined) {
    // The characters before their marks joined them count no more.
    out.charSet = 0;
    out.isAscii = true;
    for (std::size_t i = 0; i < length; ++i) {
      out.charSet |= charBit(out.chars[i]);
      if (out.chars[i] >= 0x80) out.isAscii = false;
    }
  }
  out.bytes.resize(length);
  out.chars.resize(out.isAscii ? 0 : length);
  out.wordStarts.resize(starts);
  return true;
}

void prepareUnicode(std::string_view candidate, PreparedText& out) {
  out.bytes.clear();
  out.chars.clear();
  out.wordStarts.clear();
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
      const ScalarFacts facts = scalarFacts(character, static_cast<char32_t>(scalar));
      folded = facts.folded;
      current = facts.characterClass;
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

std::uint64_t startMaskOf(std::span<const std::uint32_t> wordStarts, std::uint32_t from) {
  std::uint64_t mask = 0;
  for (std::uint32_t start : wordStarts) {
    if (start >= from && start - from < 64) mask |= std::uint64_t{1} << (start - from);
  }
  return mask;
}

namespace {

// The arrays keep their sizes: the in-place ways size them to the candidate and back, which
// fills only what the last candidate did not reach.
void reset(PreparedText& prepared) {
  prepared.charSet = 0;
  prepared.isAscii = true;
}

}  // namespace

MatchView viewOf(const PreparedText& prepared) {
  return MatchView{prepared.bytes,
                   prepared.isAscii ? nullptr : prepared.chars.data(),
                   WordStarts(prepared.wordStarts),
                   prepared.charSet,
                   startMaskOf(prepared.wordStarts),
                   startMaskOf(prepared.wordStarts, 64),
                   false};
}

const PreparedText& prepare(std::string_view candidate) {
  thread_local PreparedText prepared;
  reset(prepared);
  if (text::isAscii(candidate)) {
    prepareAscii(candidate, prepared);
  } else if (!prepareScalars(candidate, prepared)) {
    reset(prepared);
    prepareUnicode(candidate, prepared);
  }
  return prepared;
}

}  // namespace matching

QueryText::QueryText(std::string_view typed) : raw(typed), chars(text::foldedChars(text::trimmedSpacesAndTabs(typed))) {
  compact.reserve(chars.size());
  std::copy_if(chars.begin(), chars.end(), std::back_inserter(compact), [](text::Char c) { return c != U' '; });
  for (text::Char c : chars) {
    bytes.push_back(matching::byteOf(c));
    isAscii &= c < 0x80;
  }
  for (text::Char c : compact) {
    compactBytes.push_back(matching::byteOf(c));
    charSet |= matching::charBit(c);
  }
}

MatchText::MatchText(std::string_view candidate) : original(candidate) {
  const matching::PreparedText& prepared = matching::prepare(candidate);
  if (prepared.isAscii) {
    chars.assign(prepared.bytes.begin(), prepared.bytes.end());
  } else {
    chars = prepared.chars;
  }
  wordStarts = prepared.wordStarts;
  wordStart.resize(chars.size());
  for (std::uint32_t start : wordStarts) wordStart[start] = true;
  charSet = prepared.charSet;
  bytes = prepared.bytes;
}

MatchView MatchText::view() const {
  return MatchView{bytes,
                   text::isAscii(bytes) ? nullptr : chars.data(),
                   WordStarts(wordStarts),
                   charSet,
                   matching::startMaskOf(wordStarts),
                   matching::startMaskOf(wordStarts, 64),
                   false};
}

}  // namespace vesk
