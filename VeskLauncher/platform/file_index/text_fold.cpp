/*
 * Turns UTF-8 into folded UTF-8 and collects word starts in one pass. foldText handles ASCII
 * directly and sends other scalars through cachedFold, which runs foldScalar once per scalar and
 * mode on each thread; with both mode flags off it only re-encodes them. Each scalar passes
 * through note before it is written, and continuesWordAt classifies scalars with the same helpers,
 * so both agree on what belongs to a word.
 */
#include "platform/file_index/text_fold.hpp"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <unordered_map>

namespace vesk::fileindex {

namespace {

enum class Class : std::uint8_t { word, mark, other };

Class classOf(UChar32 c) {
  if (u_isalnum(c)) return Class::word;
  if (U_GET_GC_MASK(c) & U_GC_M_MASK) return Class::mark;
  return Class::other;
}

// One folded scalar: its UTF-8 text and the class of each scalar in it.
struct FoldedScalar {
  std::string text;
  // One scalar may fold to several: with case folding ß becomes ss, two pieces of one byte each.
  std::vector<std::pair<std::uint8_t, Class>> pieces;  // byte length and class of each scalar
};

FoldedScalar foldScalar(UChar32 c, FoldMode mode) {
  icu::UnicodeString s(c);
  if (mode.caseInsensitive) s.foldCase();
  if (mode.diacriticInsensitive) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_SUCCESS(status)) {
      icu::UnicodeString decomposed = nfd->normalize(s, status);
      if (U_SUCCESS(status)) s = decomposed;
    }
    icu::UnicodeString kept;
    for (int32_t i = 0; i < s.length();) {
      const UChar32 scalar = s.char32At(i);
      // Drops nonspacing marks only: é decomposes to e and U+0301 and leaves e, while spacing
      // marks stay.
      if (!(U_GET_GC_MASK(scalar) & U_GC_MN_MASK)) kept.append(scalar);
      i += U16_LENGTH(scalar);
    }
    s = kept;
    if (mode.caseInsensitive) s.foldCase();  // a decomposition may bring back capitals
  }
  FoldedScalar out;
  for (int32_t i = 0; i < s.length();) {
    const UChar32 scalar = s.char32At(i);
    char buffer[4];
    int32_t length = 0;
    U8_APPEND_UNSAFE(buffer, length, scalar);
    out.text.append(buffer, static_cast<std::size_t>(length));
    out.pieces.emplace_back(static_cast<std::uint8_t>(length), classOf(scalar));
    i += U16_LENGTH(scalar);
  }
  return out;
}

const FoldedScalar& cachedFold(UChar32 c, FoldMode mode) {
  thread_local std::unordered_map<std::uint64_t, FoldedScalar> cache;
  // The scalar fits in the low 32 bits and the flags take bits 32 and 33, so two modes never share
  // an entry.
  const std::uint64_t key = static_cast<std::uint64_t>(c) | (std::uint64_t{mode.caseInsensitive} << 32) |
                            (std::uint64_t{mode.diacriticInsensitive} << 33);
  auto found = cache.find(key);
  if (found == cache.end()) found = cache.emplace(key, foldScalar(c, mode)).first;
  // References to unordered_map elements survive rehashing, so this one stays valid when later
  // folds are added.
  return found->second;
}

bool isAsciiWord(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

FoldedText foldText(std::string_view utf8, FoldMode mode) {
  FoldedText out;
  out.text.reserve(utf8.size());
  bool inWord = false;
  auto note = [&](Class cls) {
    // Must run before the scalar is appended, as the start is the current output size. Offsets
    // count folded bytes: with both flags set, "é b" becomes "e b" with starts 0 and 2, though b
    // stood at byte 3.
    if (cls == Class::word && !inWord) out.wordStarts.push_back(static_cast<std::uint32_t>(out.text.size()));
    // A mark leaves the state alone, so e, U+0301, f is one word.
    if (cls != Class::mark) inWord = cls == Class::word;
  };
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
  const auto length = static_cast<int32_t>(utf8.size());
  for (int32_t i = 0; i < length;) {
    const std::uint8_t byte = bytes[i];
    if (byte < 0x80) {
      note(isAsciiWord(byte) ? Class::word : Class::other);
      out.text +=
          (mode.caseInsensitive && byte >= 'A' && byte <= 'Z') ? static_cast<char>(byte + 32) : static_cast<char>(byte);
      ++i;
      continue;
    }
    UChar32 c = 0;
    U8_NEXT_OR_FFFD(bytes, i, length, c);
    if (!mode.caseInsensitive && !mode.diacriticInsensitive) {
      note(classOf(c));
      char buffer[4];
      int32_t n = 0;
      U8_APPEND_UNSAFE(buffer, n, c);
      out.text.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    const FoldedScalar& folded = cachedFold(c, mode);
    std::size_t offset = 0;
    for (const auto& [size, cls] : folded.pieces) {
      note(cls);
      out.text.append(folded.text, offset, size);
      offset += size;
    }
  }
  return out;
}

bool continuesWordAt(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return false;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  if (bytes[offset] < 0x80) return isAsciiWord(bytes[offset]);
  auto i = static_cast<int32_t>(offset);
  UChar32 c = 0;
  U8_NEXT_OR_FFFD(bytes, i, static_cast<int32_t>(text.size()), c);
  // Marks count here, so a match that stops between a letter and its mark has not reached a word
  // end.
  return classOf(c) != Class::other;
}

}  // namespace vesk::fileindex
