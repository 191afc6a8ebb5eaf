#pragma once
// Scanning short byte strings in registers, sixteen or eight bytes at a time: candidates are
// a few dozen bytes, where a call to memchr costs more than it saves. Pure functions.
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vesk::matching {

inline constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// Marks the high bit of each zero byte of `x`; the lowest mark is the first zero byte
// (little-endian words), marks above it may be false.
inline std::uint64_t zeroBytes(std::uint64_t x) { return (x - kOnes) & ~x & kHighBits; }

inline std::uint64_t wordAt(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// The position of the first `c` in [from, to), or `to`. Candidates are short, so a call to
// memchr costs more than it saves: bytes are compared eight at a time in a register.
inline std::size_t findByte(std::span<const char> text, std::size_t from, std::size_t to, char c) {
  const std::uint64_t pattern = kOnes * static_cast<unsigned char>(c);
  for (; from + 8 <= to; from += 8) {
    const std::uint64_t zeros = zeroBytes(wordAt(text.data() + from) ^ pattern);
    if (zeros != 0) return from + static_cast<std::size_t>(std::countr_zero(zeros) / 8);
  }
  while (from < to && text[from] != c) ++from;
  return from;
}

// The first position at or after `from` of the ASCII character `c` in either case or of a
// byte beyond ASCII, or the size of `text`.
inline std::size_t findFoldedOrBeyondAscii(std::string_view text, std::size_t from, char c) {
  const char other = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
#if defined(__SSE2__)
  // Sixteen bytes to a register while they last; a byte beyond ASCII has its high bit set
  // already, so it marks itself.
  const __m128i lowerBlock = _mm_set1_epi8(c);
  const __m128i upperBlock = _mm_set1_epi8(other);
  for (; from + 16 <= text.size(); from += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
    const __m128i equal = _mm_or_si128(_mm_cmpeq_epi8(block, lowerBlock), _mm_cmpeq_epi8(block, upperBlock));
    const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(equal, block)));
    if (found != 0) return from + static_cast<std::size_t>(std::countr_zero(found));
  }
  if (from < text.size() && text.size() >= 16) {
    // The rest as one block that ends with the text, its bytes before `from` left out.
    const std::size_t last = text.size() - 16;
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + last));
    const __m128i equal = _mm_or_si128(_mm_cmpeq_epi8(block, lowerBlock), _mm_cmpeq_epi8(block, upperBlock));
    const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(equal, block))) >> (from - last);
    return found != 0 ? from + static_cast<std::size_t>(std::countr_zero(found)) : text.size();
  }
#endif
  const std::uint64_t lower = kOnes * static_cast<unsigned char>(c);
  const std::uint64_t upper = kOnes * static_cast<unsigned char>(other);
  for (; from + 8 <= text.size(); from += 8) {
    const std::uint64_t word = wordAt(text.data() + from);
    const std::uint64_t found = zeroBytes(word ^ lower) | zeroBytes(word ^ upper) | (word & kHighBits);
    if (found != 0) return from + static_cast<std::size_t>(std::countr_zero(found) / 8);
  }
  while (from < text.size() && text[from] != c && text[from] != other && static_cast<unsigned char>(text[from]) < 0x80)
    ++from;
  return from;
}

}  // namespace vesk::matching
