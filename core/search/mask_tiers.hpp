// The fuzzy matcher's tiers over bit masks, for short_text_matcher.cpp only, which takes them
// in once for each instruction set it builds the scorer for, each time inside a namespace of
// its own that already holds the two things that differ: ByteFinder<Mask>(text, inside), whose
// call gives the positions of a byte in the text as a mask, and bitCount(mask). So no include
// guard: every function here is made once per instruction set. Everything the tiers call is
// here, inlined or built for the same instruction set, as code for wider registers must not
// call code for narrower ones.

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

// The positions after the lowest bit of `bit`; none when `bit` is empty.
template <class Mask>
Mask after(Mask bit) {
  return ~(bit | (bit - 1));
}

template <class Mask>
[[gnu::always_inline]] inline double subsequenceScoreOf(Mask positions, std::size_t m, Mask starts,
                                                        std::size_t length) {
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

// Inlined into the callers below, once for each shape of query: with inner spaces or without,
// and with characters beyond ASCII or without. Nothing when the score would not be above
// `floor` (the tiers score in falling order, so the first tier that cannot beat it ends the
// search).
template <class Mask, bool Spaced, bool BeyondAscii>
[[gnu::always_inline]] inline MaskMatch<Mask> matchMasks(const QueryText& query, const MatchView& text, double floor) {
  const std::size_t n = query.chars.size();
  const std::size_t m = query.compact.size();
  const std::size_t length = text.size();

  // Where each character of the query stands (inner spaces included), and the earliest
  // position of each in turn. A character with no place left turns the text away; that is
  // decided once at the end, as a branch per character would be mispredicted on every text.
  // Both tests below hold for the whole query, so they are decided by its shape, not per
  // character: whether a byte may stand for another character of the text, and whether the
  // query has inner spaces (without them the compact query is the whole one).
  const ByteFinder<Mask> find(text, below<Mask>(text.size()));
  const bool confirm = BeyondAscii && text.chars != nullptr;
  constexpr bool spaced = Spaced;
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

// The score of the first tier above `floor`, else kNoScore, for a query of the given shape.
template <bool Spaced, bool BeyondAscii>
[[gnu::always_inline]] inline double scoreAbove(const QueryText& query, const MatchView& text, double floor) {
  const double score = isNarrow(query, text) ? matchMasks<std::uint64_t, Spaced, BeyondAscii>(query, text, floor).score
                                             : matchMasks<Wide, Spaced, BeyondAscii>(query, text, floor).score;
  return score > floor ? score : kNoScore;
}

bool isSpaced(const QueryText& query) { return query.chars.size() != query.compact.size(); }

// Calls `with` with the query's shape as two constants.
template <class With>
[[gnu::always_inline]] inline auto byShape(const QueryText& query, With with) {
  if (query.isAscii) {
    return isSpaced(query) ? with(std::true_type{}, std::false_type{}) : with(std::false_type{}, std::false_type{});
  }
  return isSpaced(query) ? with(std::true_type{}, std::true_type{}) : with(std::false_type{}, std::true_type{});
}

// The first tier and its positions, or nothing.
template <class Mask>
MaskMatch<Mask> matchWithMasks(const QueryText& query, const MatchView& text) {
  // The shape that serves every query: only the few results shown are matched this way.
  return matchMasks<Mask, true, true>(query, text, -std::numeric_limits<double>::infinity());
}

// scoreAbove(), called from code built for other processors.
double scoreWithMasks(const QueryText& query, const MatchView& text, double floor) {
  return byShape(query,
                 [&](auto spaced, auto beyondAscii) { return scoreAbove<spaced, beyondAscii>(query, text, floor); });
}

// What matching::scoreRange() does, with the short texts scored here: the query's shape is
// asked once for all of them.
void scoreRange(const QueryText& query, const MatchCatalog& catalog, std::size_t begin, std::size_t end, double floor,
                KeepScore keep, void* kept) {
  byShape(query, [&](auto spaced, auto beyondAscii) {
    for (std::size_t i = begin; i < end; ++i) {
      if (!catalog.mayHold(i, query)) continue;
      const MatchView text = catalog[i];
      const double score = isShortText(query, text) ? scoreAbove<spaced, beyondAscii>(query, text, floor)
                                                    : FuzzyMatcher::scoreAbove(query, text, floor);
      if (score != kNoScore) floor = keep(kept, score, static_cast<std::uint32_t>(i));
    }
  });
}
