#include "search/short_text_matcher.hpp"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "search/match_scores.hpp"

// Ranking scores every candidate: on x86-64 the scorer is also built for processors of the
// x86-64-v3 level (AVX2, BMI, POPCNT), chosen when the program loads, which takes a tenth off
// a keystroke over many candidates.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VESK_SCORER_CLONES [[gnu::target_clones("arch=x86-64-v3", "default")]]
#else
#define VESK_SCORER_CLONES
#endif

namespace vesk::matching {
namespace {

// A mask of one bit per position: 64 bits for texts of up to 64 characters, 128 beyond.
using Wide = unsigned __int128;
using Positions = std::vector<std::uint32_t>;

template <class Mask>
constexpr std::size_t kBits = sizeof(Mask) * 8;

template <class Mask>
Mask below(std::size_t count) {
  return count >= kBits<Mask> ? ~Mask{0} : (Mask{1} << count) - 1;
}

std::uint32_t lowest(std::uint64_t mask) { return static_cast<std::uint32_t>(std::countr_zero(mask)); }
std::uint32_t lowest(Wide mask) {
  const auto low = static_cast<std::uint64_t>(mask);
  return low != 0 ? lowest(low) : 64 + lowest(static_cast<std::uint64_t>(mask >> 64));
}
std::uint32_t highest(std::uint64_t mask) { return static_cast<std::uint32_t>(63 - std::countl_zero(mask)); }
std::uint32_t highest(Wide mask) {
  const auto high = static_cast<std::uint64_t>(mask >> 64);
  return high != 0 ? 64 + highest(high) : highest(static_cast<std::uint64_t>(mask));
}

// Where a byte stands among the bytes of a text: all of a mask's positions at once, sixteen
// to a register, straight from the text when it may be read ahead; the bits past its end are
// cleared.
template <class Mask>
class ByteFinder {
 public:
  explicit ByteFinder(const MatchView& text) : inside_(below<Mask>(text.size())) {
#if defined(__SSE2__)
    const char* bytes = text.bytes.data();
    if (!text.readsAhead) {
      std::memset(padded_, 0, sizeof padded_);
      bytes = static_cast<const char*>(std::memcpy(padded_, bytes, text.size()));
    }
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
  static constexpr std::size_t kBlocks = kBits<Mask> / 16;
  alignas(16) char padded_[kBits<Mask>];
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

// The positions after the lowest bit of `bit`; none when `bit` is empty.
template <class Mask>
Mask after(Mask bit) {
  return ~(bit | (bit - 1));
}

// The positions of a mask, in order.
template <class Mask>
Positions positionsOf(Mask mask) {
  Positions indices(bitCount(mask));
  for (std::uint32_t& index : indices) {
    index = lowest(mask);
    mask &= mask - 1;
  }
  return indices;
}

template <class Mask>
double subsequenceScoreOf(Mask positions, std::size_t m, Mask starts, std::size_t length) {
  const std::size_t hits = bitCount(positions & starts);
  const std::size_t adjacent = bitCount(positions & (positions << 1));
  return subsequenceScore(m, hits, adjacent, lowest(positions), highest(positions), length);
}

// Picks one position per mask in order, each after the one before: the earliest one, or with
// `prefer` set, the next position when it continues a run, else the earliest in `prefer`, else
// the earliest. Returns 0 when a mask has nothing left. Choices are made with selects rather
// than branches, which the text's letters would make unpredictable.
template <class Mask>
[[gnu::always_inline]] inline Mask pick(const Mask* masks, std::size_t count, Mask allowed, Mask prefer,
                                        bool keepRuns) {
  Mask chosen = 0;
  Mask last = 0;  // the position chosen last, as a bit
  Mask open = allowed;
  bool placed = true;
  for (std::size_t j = 0; j < count; ++j) {
    const Mask left = masks[j] & open;
    const Mask preferred = left & prefer;
    Mask from = preferred != 0 ? preferred : left;
    if (keepRuns) {
      const Mask run = left & last << 1;
      from = run != 0 ? run : from;
    }
    last = from & -from;
    placed &= last != 0;
    chosen |= last;
    open = allowed & after(last);
  }
  return placed ? chosen : 0;
}

// The word starts as a mask, from the two kept with the text.
template <class Mask>
Mask startsOf(const MatchView& text) {
  if constexpr (kBits<Mask> == 64) {
    return text.startMask;
  } else {
    return Mask{text.startMask} | Mask{text.highStartMask} << 64;
  }
}

// What the tiers found: the score, and the positions as a mask; a score of kNoScore when the
// text does not match above the floor. Plain values, so that scoring many texts passes them
// in registers.
template <class Mask>
struct MaskMatch {
  double score = kNoScore;
  Mask positions = 0;
};

// A run of `count` positions from `from`.
template <class Mask>
Mask runMask(std::size_t from, std::size_t count) {
  return below<Mask>(count) << from;
}

// Inlined into the two callers below. Nothing when the score would not be above `floor` (the
// tiers score in falling order, so the first tier that cannot beat it ends the search).
template <class Mask>
[[gnu::always_inline]] inline MaskMatch<Mask> matchMasks(const QueryText& query, const MatchView& text, double floor) {
  const std::size_t n = query.chars.size();
  const std::size_t m = query.compact.size();
  const std::size_t length = text.size();

  // Where each character of the query stands (inner spaces included), and the earliest
  // position of each in turn. A character with no place left turns the text away; that is
  // decided once at the end, as a branch per character would be mispredicted on every text.
  // Both tests below hold for the whole query, so they are asked once, not per character:
  // whether a byte may stand for another character of the text, and whether the query has
  // inner spaces (without them the compact query is the whole one).
  const ByteFinder<Mask> find(text);
  const bool confirm = text.chars != nullptr && !query.isAscii;
  const bool spaced = n != m;
  const char* queryBytes = query.bytes.data();
  const text::Char* queryChars = query.chars.data();
  Mask whole[kBits<Mask>];
  Mask spacedCompact[kBits<Mask>];
  Mask greedy = 0;
  Mask open = ~Mask{0};
  bool placed = true;
  for (std::size_t j = 0, c = 0; j < n; ++j) {
    Mask here = find(queryBytes[j]);
    if (confirm && queryChars[j] >= 0x80) {
      // A byte beyond ASCII stands for several characters: keep the positions of this one.
      for (Mask bits = here; bits != 0; bits &= bits - 1) {
        if (text.chars[lowest(bits)] != queryChars[j]) here &= ~(bits & -bits);
      }
    }
    whole[j] = here;
    if (spaced) {
      if (queryChars[j] == U' ') continue;
      spacedCompact[c++] = here;
    }
    const Mask left = here & open;
    const Mask earliest = left & -left;
    placed &= earliest != 0;
    greedy |= earliest;
    open = after(earliest);
  }
  if (!placed) return {};
  const Mask* compact = spaced ? spacedCompact : whole;

  const Mask starts = startsOf<Mask>(text);

  // Bit p of `occurrences`: the whole query stands at p.
  Mask occurrences = below<Mask>(length);
  for (std::size_t j = 0; j < n && occurrences != 0; ++j) occurrences &= whole[j] >> j;
  const double r = static_cast<double>(n) / static_cast<double>(length);
  if ((occurrences & 1) != 0) return {n == length ? exactScore() : prefixScore(r), runMask<Mask>(0, n)};
  if (wordStartScore(r) <= floor) return {};
  if (const Mask atWordStart = occurrences & starts & ~Mask{1}; atWordStart != 0)
    return {wordStartScore(r), runMask<Mask>(lowest(atWordStart), n)};
  const double acronym = acronymScore(m, text.wordStarts.size());
  if (acronym <= floor) return {};
  if (const Mask atStarts = pick<Mask>(compact, m, starts, 0, false); atStarts != 0) return {acronym, atStarts};
  if (substringScore(r) <= floor) return {};
  if (occurrences != 0) return {substringScore(r), runMask<Mask>(lowest(occurrences), n)};

  if (kBestSubsequenceScore <= floor) return {};
  const double greedyScore = subsequenceScoreOf(greedy, m, starts, length);
  const Mask preferring = pick<Mask>(compact, m, ~Mask{0}, starts, true);
  if (preferring != 0 && preferring != greedy) {
    const double preferringScore = subsequenceScoreOf(preferring, m, starts, length);
    if (preferringScore >= greedyScore) return {preferringScore, preferring};
  }
  return {greedyScore, greedy};
}

bool isNarrow(const QueryText& query, const MatchView& text) { return text.size() <= 64 && query.chars.size() <= 64; }

template <class Mask>
std::optional<Match> matchWith(const QueryText& query, const MatchView& text) {
  const MaskMatch<Mask> found = matchMasks<Mask>(query, text, -std::numeric_limits<double>::infinity());
  if (found.score == kNoScore) return std::nullopt;
  return Match{found.score, positionsOf(found.positions)};
}

}  // namespace

std::optional<Match> matchShortText(const QueryText& query, const MatchView& text) {
  return isNarrow(query, text) ? matchWith<std::uint64_t>(query, text) : matchWith<Wide>(query, text);
}

VESK_SCORER_CLONES double scoreShortText(const QueryText& query, const MatchView& text, double floor) {
  const double score = isNarrow(query, text) ? matchMasks<std::uint64_t>(query, text, floor).score
                                             : matchMasks<Wide>(query, text, floor).score;
  return score > floor ? score : kNoScore;
}

}  // namespace vesk::matching
