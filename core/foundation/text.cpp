/*
 * Splits UTF-8 text into characters as a reader sees them, and compares, folds, classifies, cuts
 * and trims such text. ASCII mostly takes a short path of its own; the rest goes to ICU. Counting,
 * substrings, Char values and folding build on forEachCharacter, which does the splitting. A Char
 * is the scalar itself when the normalized character has just one, else an id from a table that
 * lives as long as the process. That table and the cache of folded characters are shared between
 * threads under reader-writer locks, while each thread has its own ICU iterator.
 */
#include "foundation/text.hpp"

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <unordered_map>

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include "foundation/ascii.hpp"

namespace vesk::text {
namespace {

// ICU owns this instance, so it is handed out by reference and must not be deleted.
const icu::Normalizer2& nfcNormalizer() {
  UErrorCode status = U_ZERO_ERROR;
  return *icu::Normalizer2::getNFCInstance(status);
}

const icu::Normalizer2& nfdNormalizer() {
  UErrorCode status = U_ZERO_ERROR;
  return *icu::Normalizer2::getNFDInstance(status);
}

std::string toUTF8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

// ICU puts U+FFFD in place of ill-formed bytes, so a trip through this function and back does not
// preserve them.
icu::UnicodeString fromUTF8(std::string_view s) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

// Multi-scalar characters are interned so that a character is one small number.
class ClusterTable {
 public:
  // Takes the shared lock first, since most lookups of a repeated character end there. Between the
  // two locks another thread may have added the same text, so it is looked up again before an id
  // is given out.
  Char intern(const std::string& normalized) {
    {
      std::shared_lock lock(mutex_);
      auto it = ids_.find(normalized);
      if (it != ids_.end()) return it->second;
    }
    std::unique_lock lock(mutex_);
    auto it = ids_.find(normalized);
    if (it != ids_.end()) return it->second;
    // An id is the position in `texts_` plus kFirstClusterId. Entries are never removed or
    // reordered, so an id stays valid once given out.
    Char id = kFirstClusterId + static_cast<Char>(texts_.size());
    texts_.push_back(normalized);
    ids_.emplace(normalized, id);
    return id;
  }
  // Returns a copy, because a later intern may move the strings when the vector grows. An id past
  // the end of the table gives an empty text.
  std::string text(Char id) {
    std::shared_lock lock(mutex_);
    std::size_t index = id - kFirstClusterId;
    return index < texts_.size() ? texts_[index] : std::string();
  }

 private:
  std::shared_mutex mutex_;
  std::unordered_map<std::string, Char> ids_;
  std::vector<std::string> texts_;
};

ClusterTable& clusterTable() {
  static ClusterTable table;
  return table;
}

// Folding is costly for non-ASCII characters and they repeat a lot: remember them.
class FoldCache {
 public:
  std::optional<Char> find(std::string_view key) {
    std::shared_lock lock(mutex_);
    auto it = folded_.find(std::string(key));
    if (it == folded_.end()) return std::nullopt;
    return it->second;
  }
  void store(std::string_view key, Char value) {
    std::unique_lock lock(mutex_);
    // Once full, the cache keeps what it has and drops nothing; further characters are simply
    // folded anew each time. When two threads fold the same character, the first value stored
    // stays.
    if (folded_.size() < 200000) folded_.emplace(std::string(key), value);
  }

 private:
  std::shared_mutex mutex_;
  std::unordered_map<std::string, Char> folded_;
};

FoldCache& foldCache() {
  static FoldCache cache;
  return cache;
}

// One character iterator per thread. Walks collect the boundaries before visiting, so a
// callback that splits text again never finds it busy.
icu::BreakIterator* characterBreaker() {
  thread_local std::unique_ptr<icu::BreakIterator> breaker = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> b(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // When ICU cannot make the iterator, this thread keeps a null one, which appendIcuEnds reports
    // as a failure.
    return U_SUCCESS(status) ? std::move(b) : nullptr;
  }();
  return breaker.get();
}

// Calls `visit(scalar, start, end)` for each scalar of `text` (byte offsets; an ill-formed
// sequence arrives as a negative scalar) until it returns false.
template <class Visit>
void walkScalars(std::string_view text, Visit&& visit) {
  // Offsets are 32-bit because ICU's macros count that way, so the text must be shorter than 2
  // GiB.
  int32_t i = 0;
  const int32_t length = static_cast<int32_t>(text.size());
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  while (i < length) {
    int32_t start = i;
    UChar32 c;
    // Moves `i` past the scalar, or past the ill-formed bytes with `c` negative, so the loop makes
    // progress either way.
    U8_NEXT(s, i, length, c);
    if (!visit(c, start, i)) return;
  }
}

char32_t orReplacement(UChar32 c) { return c < 0 ? 0xFFFD : static_cast<char32_t>(c); }

}  // namespace

bool isValidUTF8(std::string_view text) {
  if (isAscii(text)) return true;
  bool valid = true;
  // The assignment is also the return value, so the walk stops at the first ill-formed sequence.
  walkScalars(text, [&](UChar32 c, int32_t, int32_t) { return valid = c >= 0; });
  return valid;
}

std::string validUTF8(std::string_view text) {
  if (isValidUTF8(text)) return std::string(text);
  std::string out;
  // A replacement takes three bytes and may stand for a single one, so the result can outgrow the
  // source; the reserve leaves a little room for that.
  out.reserve(text.size() + 8);
  walkScalars(text, [&](UChar32 c, int32_t start, int32_t next) {
    if (c < 0) out += "\xEF\xBF\xBD";
    else out.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(next - start)));
    return true;
  });
  return out;
}

namespace {

// Appends the ends of the characters of text[from, to) as ICU's character iterator finds
// them, as offsets into `text`. False when ICU cannot segment.
bool appendIcuEnds(std::string_view text, std::size_t from, std::size_t to, std::vector<int32_t>& ends) {
  UErrorCode status = U_ZERO_ERROR;
  // Reads the bytes in place without converting them to UTF-16, so the iterator's offsets are byte
  // offsets. They count from `from`, which is added back below.
  UText* ut = utext_openUTF8(nullptr, text.data() + from, static_cast<int64_t>(to - from), &status);
  icu::BreakIterator* breaker = characterBreaker();
  if (U_FAILURE(status) || breaker == nullptr) {
    utext_close(ut);
    return false;
  }
  breaker->setText(ut, status);
  breaker->first();
  for (int32_t end = breaker->next(); end != icu::BreakIterator::DONE; end = breaker->next())
    ends.push_back(static_cast<int32_t>(from) + end);
  // The iterator outlives this call, so it is pointed at an empty text before the bytes it was
  // reading can go away.
  breaker->setText(icu::UnicodeString());
  utext_close(ut);
  return true;
}

bool isAsciiByte(char byte) { return static_cast<unsigned char>(byte) < 0x80; }

// The ends of the characters of text beyond ASCII. Between two ASCII characters there is a
// boundary unless they are CR LF, and before an ASCII character unless a Prepend character
// comes first (no ASCII character extends, joins or pairs with what precedes it), so ICU only
// segments each stretch beyond ASCII together with the ASCII character before it. A Prepend
// character at the end of a stretch leaves the whole text to ICU.
bool appendEnds(std::string_view text, std::vector<int32_t>& ends) {
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    // An ASCII byte followed by ASCII or by the end of the text needs no ICU. In "aébc" the "a"
    // comes before a stretch, so ICU gets bytes 0 to 3 and finds the ends 1 and 3; "b" and "c"
    // then add 4 and 5 here.
    if (isAsciiByte(text[i]) && (i + 1 == size || isAsciiByte(text[i + 1]))) {
      i += text[i] == '\r' && i + 1 < size && text[i + 1] == '\n' ? 2 : 1;
      ends.push_back(static_cast<int32_t>(i));
      continue;
    }
    std::size_t stretchEnd = i + 1;
    while (stretchEnd < size && !isAsciiByte(text[stretchEnd])) ++stretchEnd;
    // The check matters only when an ASCII character follows the stretch; at the end of the text
    // there is nothing for a Prepend character to attach to.
    if (stretchEnd < size) {
      int32_t last = static_cast<int32_t>(stretchEnd);
      UChar32 scalar;
      U8_PREV(reinterpret_cast<const uint8_t*>(text.data()), 0, last, scalar);
      if (scalar >= 0 && u_getIntPropertyValue(scalar, UCHAR_GRAPHEME_CLUSTER_BREAK) == U_GCB_PREPEND) {
        // The ends found so far are dropped, since ICU now covers the text from its start and
        // would add them twice.
        ends.clear();
        return appendIcuEnds(text, 0, size, ends);
      }
    }
    if (!appendIcuEnds(text, i, stretchEnd, ends)) return false;
    i = stretchEnd;
  }
  return true;
}

}  // namespace

void forEachCharacter(std::string_view text, const std::function<void(std::string_view)>& visit) {
  if (text.empty()) return;
  if (isAscii(text)) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
        visit(text.substr(i, 2));
        ++i;
      } else {
        visit(text.substr(i, 1));
      }
    }
    return;
  }
  // The ends are collected before visiting, so a callback that splits text again never finds
  // the iterator busy.
  std::vector<int32_t> ends;
  // When ICU fails, the ends may cover only part of the text, so they are ignored and the whole
  // text is visited as one character.
  if (!appendEnds(text, ends)) {
    visit(text);
    return;
  }
  // The ends rise and the last is the size of the text, so each character begins where the one
  // before it ended and no byte is skipped.
  int32_t start = 0;
  for (int32_t end : ends) {
    visit(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
    start = end;
  }
}

std::vector<std::string> characterTexts(std::string_view text) {
  std::vector<std::string> out;
  forEachCharacter(text, [&](std::string_view c) { out.emplace_back(c); });
  return out;
}

std::size_t characterCount(std::string_view text) {
  // ASCII is a character a byte, but for CR LF, which is one (as forEachCharacter splits it).
  if (isAscii(text)) {
    std::size_t count = text.size();
    // Each pair takes one off: "a", CR, LF, "b" is 4 bytes and 3 characters.
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
      if (text[i] == '\r' && text[i + 1] == '\n') --count;
    return count;
  }
  std::size_t count = 0;
  forEachCharacter(text, [&](std::string_view) { ++count; });
  return count;
}

std::string substringCharacters(std::string_view text, std::size_t from, std::size_t count) {
  std::string out;
  std::size_t index = 0;
  forEachCharacter(text, [&](std::string_view c) {
    // Subtracting `from` rather than adding it to `count` cannot overflow, as `index` is already
    // at least `from`. A count of npos means up to the end. The visitor cannot stop the walk, so
    // the cost is that of the whole text even for a short piece.
    if (index >= from && (count == std::string::npos || index - from < count)) out.append(c);
    ++index;
  });
  return out;
}

std::string prefixCharacters(std::string_view text, std::size_t count) {
  // Every character takes at least one byte, so a text this short is whole without segmenting
  // it: most titles are, and they then never wait for ICU's character rules to load.
  if (text.size() <= count) return std::string(text);
  return substringCharacters(text, 0, count);
}

std::string shortened(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  constexpr std::string_view ellipsis = "\u2026";
  // Room for the ellipsis comes off first: a limit of 10 leaves 7 bytes of text. If byte 7
  // continues a scalar, the end moves back to that scalar's first byte and it is left out whole.
  std::size_t end = maxBytes > ellipsis.size() ? maxBytes - ellipsis.size() : 0;
  // Back off continuation bytes (10xxxxxx) so no scalar is split.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end)) + std::string(ellipsis);
}

std::string nfc(std::string_view text) {
  if (isAscii(text)) return std::string(text);
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString source = fromUTF8(text);
  // Text that is already normalized comes back byte for byte, even ill-formed bytes that became
  // U+FFFD in `source`. Only text that really changes is rebuilt from ICU's form.
  if (nfcNormalizer().isNormalized(source, status) && U_SUCCESS(status)) return std::string(text);
  status = U_ZERO_ERROR;
  icu::UnicodeString normalized = nfcNormalizer().normalize(source, status);
  if (U_FAILURE(status)) return std::string(text);
  return toUTF8(normalized);
}

bool canonicallyEqual(std::string_view a, std::string_view b) {
  if (a == b) return true;
  // ASCII is its own normal form, so two different ASCII texts cannot be equal. Both must be ASCII
  // for this: the Kelvin sign U+212A normalizes to a plain "K".
  if (isAscii(a) && isAscii(b)) return false;
  return nfc(a) == nfc(b);
}

// Expects exactly one character, as forEachCharacter delivers it. An "e" followed by U+0301
// normalizes to the single scalar U+00E9 and becomes 0xE9, the same as the composed form. CR LF
// stays two scalars, so it is interned.
Char charOf(std::string_view character) {
  if (character.size() == 1) return static_cast<unsigned char>(character[0]);
  std::string normalized = nfc(character);
  int32_t i = 0;
  const int32_t length = static_cast<int32_t>(normalized.size());
  UChar32 c = 0;
  U8_NEXT(reinterpret_cast<const uint8_t*>(normalized.data()), i, length, c);
  if (i == length && c >= 0) return static_cast<Char>(c);
  return clusterTable().intern(normalized);
}

std::vector<Char> chars(std::string_view text) {
  std::vector<Char> out;
  forEachCharacter(text, [&](std::string_view c) { out.push_back(charOf(c)); });
  return out;
}

std::string charText(Char c) {
  // Values below kFirstClusterId are scalars and need neither the table nor its lock.
  if (c < kFirstClusterId) return fromScalar(static_cast<char32_t>(c));
  return clusterTable().text(c);
}

bool hasPrefix(std::span<const Char> whole, std::span<const Char> prefix) {
  // The sizes are compared first because std::equal reads as many elements of `whole` as `prefix`
  // has.
  return prefix.size() <= whole.size() && std::equal(prefix.begin(), prefix.end(), whole.begin());
}

bool hasSuffix(std::span<const Char> whole, std::span<const Char> suffix) {
  return suffix.size() <= whole.size() && std::equal(suffix.rbegin(), suffix.rend(), whole.rbegin());
}

bool contains(std::span<const Char> haystack, std::span<const Char> needle) {
  // An empty needle is found in a haystack that has characters, but not in an empty one, where the
  // start is also the end.
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

// Reduces a character to one without case or accents, for loose comparison. "É" folds to "é",
// decomposes to "e" and U+0301, loses the mark and ends as plain "e". ASCII is settled without ICU
// or the cache.
Char foldChar(std::string_view character) {
  if (character.size() == 1) {
    unsigned char c = static_cast<unsigned char>(character[0]);
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0x80) return c;
  }
  if (character == "\r\n") return charOf(character);
  if (auto cached = foldCache().find(character)) return *cached;

  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString folded = fromUTF8(character);
  folded.foldCase(U_FOLD_CASE_DEFAULT);
  icu::UnicodeString decomposed = nfdNormalizer().normalize(folded, status);
  icu::UnicodeString stripped;
  for (int32_t i = 0; i < decomposed.length();) {
    // The string is UTF-16, so the step is one or two units, which keeps surrogate pairs whole.
    UChar32 c = decomposed.char32At(i);
    if (u_charType(c) != U_NON_SPACING_MARK) stripped.append(c);
    i += U16_LENGTH(c);
  }
  Char result;
  // A character made only of nonspacing marks would vanish here, so it keeps its own Char.
  if (stripped.isEmpty()) {
    result = charOf(character);
  } else {
    std::string strippedText = toUTF8(nfcNormalizer().normalize(stripped, status));
    // Folding can give more than one character, as "ß" becomes "ss"; only the first is kept. One
    // Char for each character keeps positions in foldedChars in step with those in chars.
    std::string first;
    forEachCharacter(strippedText, [&](std::string_view c) {
      if (first.empty()) first = std::string(c);
    });
    result = charOf(first);
  }
  foldCache().store(character, result);
  return result;
}

std::vector<Char> foldedChars(std::string_view text) {
  std::vector<Char> out;
  forEachCharacter(text, [&](std::string_view c) { out.push_back(foldChar(c)); });
  return out;
}

char32_t firstScalar(std::string_view text) {
  if (text.empty()) return 0;
  int32_t i = 0;
  UChar32 c = 0;
  U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, static_cast<int32_t>(text.size()), c);
  // Ill-formed bytes give U+FFFD, while an empty text gave 0 above, so the classifiers below need
  // no check of their own.
  return c < 0 ? 0xFFFD : static_cast<char32_t>(c);
}

std::vector<char32_t> scalars(std::string_view text) {
  std::vector<char32_t> out;
  walkScalars(text, [&](UChar32 c, int32_t, int32_t) {
    out.push_back(orReplacement(c));
    return true;
  });
  return out;
}

std::string fromScalar(char32_t scalar) {
  char buffer[4];
  int32_t length = 0;
  UBool error = false;
  U8_APPEND(reinterpret_cast<uint8_t*>(buffer), length, 4, static_cast<UChar32>(scalar), error);
  // A surrogate or a value past U+10FFFF has no UTF-8 form and becomes U+FFFD.
  if (error) return "\xEF\xBF\xBD";
  return std::string(buffer, static_cast<std::size_t>(length));
}

// A letter has the Alphabetic property, which also covers letter-like symbols such as the
// circled letters and combining vowel signs.
bool isLetter(std::string_view character) { return u_isUAlphabetic(static_cast<UChar32>(firstScalar(character))); }
// Like its neighbours, this judges a character by its first scalar, so combining marks after it do
// not count.
bool isUppercase(std::string_view character) { return u_isUUppercase(static_cast<UChar32>(firstScalar(character))); }
bool isLowercase(std::string_view character) { return u_isULowercase(static_cast<UChar32>(firstScalar(character))); }
// Wider than digits: fractions such as "½" and Roman numeral characters have a numeric value too.
bool hasNumericValue(std::string_view character) {
  return u_getNumericValue(static_cast<UChar32>(firstScalar(character))) != U_NO_NUMERIC_VALUE;
}
bool isWhitespace(std::string_view character) { return scalarIsWhitespace(firstScalar(character)); }
// CR LF counts as a newline through its first scalar, 0x0D.
bool isNewline(std::string_view character) {
  switch (firstScalar(character)) {
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x85:
    case 0x2028:
    case 0x2029: return true;
    default: return false;
  }
}
bool isLetterOrNumber(std::string_view character) { return isLetter(character) || hasNumericValue(character); }
bool isLetterOrNumber(Char character) {
  // An interned character is not a scalar, so its text is looked up and judged by its first
  // scalar; the others are tested directly without building a string.
  if (character >= kFirstClusterId) return isLetterOrNumber(charText(character));
  auto scalar = static_cast<UChar32>(character);
  return u_isUAlphabetic(scalar) || u_getNumericValue(scalar) != U_NO_NUMERIC_VALUE;
}

bool scalarIsWhitespace(char32_t scalar) { return u_isUWhiteSpace(static_cast<UChar32>(scalar)); }
bool scalarIsSpaceOrTab(char32_t scalar) {
  // Tab is named because its category is control, not space. The category takes in the no-break
  // space but no line break.
  return scalar == U'\t' || u_charType(static_cast<UChar32>(scalar)) == U_SPACE_SEPARATOR;
}

namespace {
template <class Apply>
std::string mapCase(std::string_view text, Apply apply) {
  icu::UnicodeString s = fromUTF8(text);
  apply(s);
  return toUTF8(s);
}
}  // namespace

// Bytes of scalars beyond ASCII fall outside the range, so UTF-8 text stays well-formed.
void lowercaseAsciiInPlace(std::string& text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
}

std::string asciiLowercased(std::string_view text) {
  std::string out(text);
  lowercaseAsciiInPlace(out);
  return out;
}

std::string lowercased(std::string_view text) {
  if (isAscii(text)) return asciiLowercased(text);
  // The root locale keeps the result the same in every user's language; Turkish rules would turn
  // "I" into a dotless "ı".
  return mapCase(text, [](icu::UnicodeString& s) { s.toLower(icu::Locale::getRoot()); });
}

std::string uppercased(std::string_view text) {
  if (isAscii(text)) {
    std::string out(text);
    for (char& c : out)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return out;
  }
  // The result may be longer than the source, as "ß" becomes "SS".
  return mapCase(text, [](icu::UnicodeString& s) { s.toUpper(icu::Locale::getRoot()); });
}

std::string trimmed(std::string_view text, const std::function<bool(char32_t)>& isTrimmed) {
  // The byte range from the first to the last scalar that is not trimmed.
  int32_t begin = -1, end = 0;
  // Trimmed scalars between kept ones survive, because `end` moves on with each kept scalar: "  a
  // b " gives begin 2 and end 5, so "a b".
  walkScalars(text, [&](UChar32 c, int32_t start, int32_t next) {
    if (!isTrimmed(orReplacement(c))) {
      if (begin < 0) begin = start;
      end = next;
    }
    return true;
  });
  // No scalar was kept: the text was empty or was trimmed away whole.
  if (begin < 0) return std::string();
  return std::string(text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
}

std::string trimmedSpacesAndTabs(std::string_view text) { return trimmed(text, scalarIsSpaceOrTab); }

bool isSpacesAndTabs(std::string_view text) {
  // An empty text counts as blank; otherwise the walk stops at the first scalar that is neither
  // space nor tab.
  bool blank = true;
  walkScalars(text, [&](UChar32 c, int32_t, int32_t) { return blank = scalarIsSpaceOrTab(orReplacement(c)); });
  return blank;
}

std::string trimmedWhitespaceAndNewlines(std::string_view text) { return trimmed(text, scalarIsWhitespace); }

// Compares bytes without normalizing, so a composed and a decomposed "é" differ here, and a match
// may end inside a character.
bool startsWith(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }
bool endsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }

}  // namespace vesk::text
