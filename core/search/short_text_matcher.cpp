#include "search/short_text_matcher.hpp"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "search/match_report.hpp"
#include "search/match_scores.hpp"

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
template <class Mask>
Mask atOrAfter(std::size_t position) {
  return position >= kBits<Mask> ? 0 : ~Mask{0} << position;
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

// Masks here have a few bits set: clearing them one by one beats a population count, which
// is a library call on processors without an instruction for it.
template <class Mask>
std::size_t bitCount(Mask mask) {
  std::size_t count = 0;
  for (; mask != 0; mask &= mask - 1) ++count;
  return count;
}

// The `count` positions of a mask with that many bits set, in order; none when only the
// score is wanted.
template <class Mask>
Positions positionsOf(Mask mask, std::size_t count, Report report) {
  if (report == Report::score) return {};
  Positions indices(count);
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
// the earliest. Returns 0 when a mask has nothing left.
template <class Mask>
[[gnu::always_inline]] inline Mask pick(const Mask* masks, std::size_t count, Mask allowed, Mask prefer,
                                        bool keepRuns) {
  Mask chosen = 0;
  std::size_t next = 0;
  for (std::size_t j = 0; j < count; ++j) {
    const Mask left = masks[j] & allowed & atOrAfter<Mask>(next);
    if (left == 0) return 0;
    std::uint32_t found;
    if (keepRuns && j > 0 && (left >> next & 1) != 0) {
      found = static_cast<std::uint32_t>(next);
    } else if ((left & prefer) != 0) {
      found = lowest(left & prefer);
    } else {
      found = lowest(left);
    }
    chosen |= Mask{1} << found;
    next = found + 1;
  }
  return chosen;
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

// Inlined into the two callers below, so that scoring alone hands back a plain score. Nothing
// when the score would not be above `floor` (the tiers score in falling order, so the first
// tier that cannot beat it ends the search).
template <class Mask, Report report>
[[gnu::always_inline]] inline std::optional<Match> matchMasks(const QueryText& query, const MatchView& text,
                                                              double floor) {
  const std::size_t n = query.chars.size();
  const std::size_t m = query.compact.size();
  const std::size_t length = text.size();

  // Where each character of the query stands (inner spaces included), and the earliest
  // position of each in turn. A character with no place left turns the text away; that is
  // decided once at the end, as a branch per character would be mispredicted on every text.
  const ByteFinder<Mask> find(text);
  Mask whole[kBits<Mask>];
  Mask compact[kBits<Mask>];
  Mask greedy = 0;
  std::size_t next = 0;
  bool placed = true;
  for (std::size_t j = 0, c = 0; j < n; ++j) {
    whole[j] = find(query.bytes[j]);
    if (text.chars != nullptr && query.chars[j] >= 0x80) {
      // A byte beyond ASCII stands for several characters: keep the positions of this one.
      for (Mask bits = whole[j]; bits != 0; bits &= bits - 1) {
        if (text.chars[lowest(bits)] != query.chars[j]) whole[j] &= ~(bits & -bits);
      }
    }
    if (query.chars[j] == U' ') continue;
    compact[c++] = whole[j];
    const Mask left = whole[j] & atOrAfter<Mask>(next);
    placed &= left != 0;
    greedy |= left & -left;
    next = lowest(left) + 1;  // past every position when nothing is left
  }
  if (!placed) return std::nullopt;

  const Mask starts = startsOf<Mask>(text);

  // Bit p of `occurrences`: the whole query stands at p.
  Mask occurrences = below<Mask>(length);
  for (std::size_t j = 0; j < n && occurrences != 0; ++j) occurrences &= whole[j] >> j;
  const double r = static_cast<double>(n) / static_cast<double>(length);
  if ((occurrences & 1) != 0) {
    if (n == length) return Match{exactScore(), runOf(0, length, report)};
    return Match{prefixScore(r), runOf(0, n, report)};
  }
  if (wordStartScore(r) <= floor) return std::nullopt;
  if (const Mask atWordStart = occurrences & starts & ~Mask{1}; atWordStart != 0) {
    return Match{wordStartScore(r), runOf(lowest(atWordStart), n, report)};
  }
  if (acronymScore(m, text.wordStarts.size()) <= floor) return std::nullopt;
  if (const Mask acronym = pick<Mask>(compact, m, starts, 0, false); acronym != 0) {
    return Match{acronymScore(m, text.wordStarts.size()), positionsOf(acronym, m, report)};
  }
  if (substringScore(r) <= floor) return std::nullopt;
  if (occurrences != 0) return Match{substringScore(r), runOf(lowest(occurrences), n, report)};

  if (kBestSubsequenceScore <= floor) return std::nullopt;
  const double greedyScore = subsequenceScoreOf(greedy, m, starts, length);
  const Mask preferring = pick<Mask>(compact, m, ~Mask{0}, starts, true);
  if (preferring != 0 && preferring != greedy) {
    const double preferringScore = subsequenceScoreOf(preferring, m, starts, length);
    if (preferringScore >= greedyScore) return Match{preferringScore, positionsOf(preferring, m, report)};
  }
  return Match{greedyScore, positionsOf(greedy, m, report)};
}

}  // namespace

// Each width and report its own copy, so that scoring alone carries no positions code.
namespace {
bool isNarrow(const QueryText& query, const MatchView& text) { return text.size() <= 64 && query.chars.size() <= 64; }
}  // namespace

std::optional<Match> matchShortText(const QueryText& query, const MatchView& text) {
  constexpr double kAny = -std::numeric_limits<double>::infinity();
  return isNarrow(query, text) ? matchMasks<std::uint64_t, Report::positions>(query, text, kAny)
                               : matchMasks<Wide, Report::positions>(query, text, kAny);
}

std::optional<double> scoreShortText(const QueryText& query, const MatchView& text, double floor) {
  const std::optional<Match> found = isNarrow(query, text)
                                         ? matchMasks<std::uint64_t, Report::score>(query, text, floor)
                                         : matchMasks<Wide, Report::score>(query, text, floor);
  if (!found || found->score <= floor) return std::nullopt;
  return found->score;
}

}  // namespace vesk::matching
