#include "search/short_text_matcher.hpp"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "search/match_catalog.hpp"
#include "search/match_scores.hpp"

// Ranking scores every candidate: on x86-64 the scorer is also built for processors of the
// x86-64-v3 level, comparing a text's bytes thirty-two at a time (AVX2) and counting bits in
// one instruction, which takes a fifth off a keystroke over many candidates; the processor
// chooses at the first call. Neither build lets the compiler fuse a multiplication with an
// addition, so both give the very same scores, as the long-text path does.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VESK_SCORER_AVX2 1
#endif

namespace vesk::matching {

// A mask of one bit per position: 64 bits for texts of up to 64 characters, 128 beyond.
using Wide = unsigned __int128;

// Where the `size` bytes a ByteFinder loads start: the text itself when it may be read ahead,
// else `padded`, a copy of it padded with zeros.
[[gnu::always_inline]] inline const char* bytesToLoad(const MatchView& text, char* padded, std::size_t size) {
  if (text.readsAhead) return text.bytes.data();
  std::memset(padded, 0, size);
  return static_cast<const char*>(std::memcpy(padded, text.bytes.data(), text.size()));
}

// The scorer for every processor.
namespace everywhere {
namespace {

// Where a byte stands among the bytes of a text: all of a mask's positions at once, sixteen
// to a register, straight from the text when it may be read ahead; the bits past its end are
// cleared.
template <class Mask>
class ByteFinder {
 public:
  ByteFinder(const MatchView& text, Mask inside) : inside_(inside) {
#if defined(__SSE2__)
    const char* bytes = bytesToLoad(text, padded_, sizeof padded_);
    for (std::size_t b = 0; b < kBlocks; ++b)
      block_[b] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * b));
#else
    text_ = text.bytes;
#endif
  }

  Mask operator()(char byte) const {
#if defined(__SSE2__)
    const __m128i pattern = _mm_set1_epi8(byte);
    auto equal = [&](std::size_t b) {
      return static_cast<Mask>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block_[b], pattern))));
    };
    Mask mask = equal(0) | equal(1) << 16 | equal(2) << 32 | equal(3) << 48;
    if constexpr (kBlocks == 8) mask |= equal(4) << 64 | equal(5) << 80 | equal(6) << 96 | equal(7) << 112;
#else
    Mask mask = 0;
    for (std::size_t i = 0; i < text_.size(); ++i) {
      if (text_[i] == byte) mask |= Mask{1} << i;
    }
#endif
    return mask & inside_;
  }

 private:
  Mask inside_;
#if defined(__SSE2__)
  static constexpr std::size_t kBlocks = sizeof(Mask) / 2;
  alignas(16) char padded_[sizeof(Mask) * 8];
  __m128i block_[kBlocks];
#else
  std::string_view text_;
#endif
};

// The number of bits set, in a few register operations: std::popcount is a library call on
// processors without an instruction for it, and a loop over the bits mispredicts its exit.
std::size_t bitCount(std::uint64_t mask) {
  mask -= mask >> 1 & 0x5555555555555555;
  mask = (mask & 0x3333333333333333) + (mask >> 2 & 0x3333333333333333);
  mask = (mask + (mask >> 4)) & 0x0f0f0f0f0f0f0f0f;
  return static_cast<std::size_t>((mask * 0x0101010101010101) >> 56);
}
std::size_t bitCount(Wide mask) {
  return bitCount(static_cast<std::uint64_t>(mask)) + bitCount(static_cast<std::uint64_t>(mask >> 64));
}

#include "search/mask_tiers.hpp"

}  // namespace
}  // namespace everywhere

#if defined(VESK_SCORER_AVX2)
#pragma GCC push_options
#pragma GCC target("avx2,bmi,bmi2,popcnt")
// The scorer for processors with AVX2, BMI and POPCNT.
namespace avx2 {
namespace {

// As the one for every processor, thirty-two bytes to a register. The registers' upper halves
// are cleared on the way out (the compiler does so at every return of a function built for
// AVX2): code for SSE that runs after them would otherwise wait on them at each instruction.
template <class Mask>
class ByteFinder {
 public:
  ByteFinder(const MatchView& text, Mask inside) : inside_(inside) {
    const char* bytes = bytesToLoad(text, padded_, sizeof padded_);
    for (std::size_t b = 0; b < kBlocks; ++b)
      block_[b] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32 * b));
  }

  Mask operator()(char byte) const {
    const __m256i pattern = _mm256_set1_epi8(byte);
    auto equal = [&](std::size_t b) {
      return static_cast<Mask>(static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(block_[b], pattern))));
    };
    Mask mask = equal(0) | equal(1) << 32;
    if constexpr (kBlocks == 4) mask |= equal(2) << 64 | equal(3) << 96;
    return mask & inside_;
  }

 private:
  static constexpr std::size_t kBlocks = sizeof(Mask) / 4;
  Mask inside_;
  alignas(32) char padded_[sizeof(Mask) * 8];
  __m256i block_[kBlocks];
};

std::size_t bitCount(std::uint64_t mask) { return static_cast<std::size_t>(__builtin_popcountll(mask)); }
std::size_t bitCount(Wide mask) {
  return bitCount(static_cast<std::uint64_t>(mask)) + bitCount(static_cast<std::uint64_t>(mask >> 64));
}

#include "search/mask_tiers.hpp"

}  // namespace
}  // namespace avx2
#pragma GCC pop_options
#endif

namespace {

#if defined(VESK_SCORER_AVX2)
bool hasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                          __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
  return has;
}
#endif

// The positions of a mask, in order.
template <class Mask>
std::vector<std::uint32_t> positionsOf(Mask mask) {
  std::vector<std::uint32_t> indices(everywhere::bitCount(mask));
  for (std::uint32_t& index : indices) {
    index = everywhere::lowest(mask);
    mask &= mask - 1;
  }
  return indices;
}

template <class Mask>
std::optional<Match> matchWith(const QueryText& query, const MatchView& text) {
  const auto found = everywhere::matchWithMasks<Mask>(query, text);
  if (found.score == kNoScore) return std::nullopt;
  return Match{found.score, positionsOf(found.positions)};
}

}  // namespace

std::optional<Match> matchShortText(const QueryText& query, const MatchView& text) {
  return everywhere::isNarrow(query, text) ? matchWith<std::uint64_t>(query, text) : matchWith<Wide>(query, text);
}

double scoreShortText(const QueryText& query, const MatchView& text, double floor) {
#if defined(VESK_SCORER_AVX2)
  if (hasAvx2()) return avx2::scoreWithMasks(query, text, floor);
#endif
  return everywhere::scoreWithMasks(query, text, floor);
}

void scoreRange(const QueryText& query, const MatchCatalog& catalog, std::size_t begin, std::size_t end, double floor,
                KeepScore keep, void* kept) {
#if defined(VESK_SCORER_AVX2)
  if (hasAvx2()) return avx2::scoreRange(query, catalog, begin, end, floor, keep, kept);
#endif
  everywhere::scoreRange(query, catalog, begin, end, floor, keep, kept);
}

}  // namespace vesk::matching
