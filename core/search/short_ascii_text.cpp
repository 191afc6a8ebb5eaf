#include "search/short_ascii_text.hpp"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vesk::matching {

#if defined(__SSE2__)

namespace {

using Wide = unsigned __int128;

// The bytes of a block between `first` and `last`, both ASCII.
__m128i inRange(__m128i block, char first, char last) {
  return _mm_and_si128(_mm_cmpgt_epi8(block, _mm_set1_epi8(static_cast<char>(first - 1))),
                       _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(last + 1)), block));
}

// The word separators of the preparation rules (match_preparation.cpp): two runs of
// neighbouring bytes, "&'()" and "+,-./", and eleven bytes alone.
__m128i separators(__m128i block) {
  __m128i found = _mm_or_si128(inRange(block, '&', ')'), inRange(block, '+', '/'));
  for (char alone : {' ', '"', '\t', ':', '@', '[', '\\', ']', '_', '{', '}'})
    found = _mm_or_si128(found, _mm_cmpeq_epi8(block, _mm_set1_epi8(alone)));
  return found;
}

std::uint64_t bitsOf(__m128i flags) { return static_cast<unsigned>(_mm_movemask_epi8(flags)); }

// Bits of a 128-bit mask kept as two halves while blocks are read.
struct Halves {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  void add(std::uint64_t bits, std::size_t at) { (at < 64 ? low : high) |= bits << (at % 64); }
  Wide whole() const { return Wide{high} << 64 | low; }
};

}  // namespace

bool prepareShortAscii(std::string_view candidate, ShortAsciiText& out) {
  const std::size_t size = candidate.size();
  if (size > ShortAsciiText::kMostBytes) return false;
  std::memset(out.bytes, 0, sizeof out.bytes);
  std::memcpy(out.bytes, candidate.data(), size);

  // Bit i of each: the byte at i is a separator, an upper-case or lower-case letter, a digit.
  Halves separatorBits, upper, lower, digit;
  for (std::size_t at = 0; at < size; at += 16) {
    auto* place = reinterpret_cast<__m128i*>(out.bytes + at);
    const __m128i block = _mm_load_si128(place);
    const __m128i carriageReturns = _mm_cmpeq_epi8(block, _mm_set1_epi8('\r'));
    if (_mm_movemask_epi8(_mm_or_si128(block, carriageReturns)) != 0) return false;  // beyond ASCII, or CR
    const __m128i upperHere = inRange(block, 'A', 'Z');
    separatorBits.add(bitsOf(separators(block)), at);
    upper.add(bitsOf(upperHere), at);
    lower.add(bitsOf(inRange(block, 'a', 'z')), at);
    digit.add(bitsOf(inRange(block, '0', '9')), at);
    _mm_store_si128(place, _mm_add_epi8(block, _mm_and_si128(upperHere, _mm_set1_epi8(32))));
  }

  // A character starts a word unless it is a separator, when it comes first or after a
  // separator, when it is upper case after lower case, or when it is a digit and the one
  // before is not or the other way round. The zero bytes past the end are none of these.
  const Wide inside = size == ShortAsciiText::kMostBytes ? ~Wide{0} : (Wide{1} << size) - 1;
  const Wide separator = separatorBits.whole();
  const Wide digits = digit.whole();
  const Wide starts =
      ~separator & ((separator << 1 | 1) | (upper.whole() & lower.whole() << 1) | (digits ^ digits << 1)) & inside;
  const auto low = static_cast<std::uint64_t>(starts);
  const auto high = static_cast<std::uint64_t>(starts >> 64);
  out.view = MatchView{std::string_view(out.bytes, size),
                       nullptr,
                       WordStarts(low, high, static_cast<std::uint32_t>(std::popcount(low) + std::popcount(high))),
                       ~std::uint64_t{0},
                       low,
                       high,
                       true};
  return true;
}

#else

bool prepareShortAscii(std::string_view, ShortAsciiText&) { return false; }

#endif

}  // namespace vesk::matching
