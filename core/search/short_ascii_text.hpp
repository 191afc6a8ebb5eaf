#pragma once
// A candidate met once, such as a line of a filter's input, prepared in registers when it is
// ASCII of at most 128 bytes without CR: sixteen bytes at a time folded and classed into word
// starts, with no per-character loop. Pure; any thread (the result lives in the caller's value).
#include <string_view>

#include "search/fuzzy_matcher.hpp"

namespace vesk::matching {

struct ShortAsciiText {
  static constexpr std::size_t kMostBytes = 128;
  // The folded bytes, zero past the candidate's end, so that match() may read them 128 far.
  alignas(16) char bytes[kMostBytes];
  // What viewOf(prepare()) gives for the candidate, save the character set: it holds every
  // character, since a set only turns away texts that could not match anyway.
  MatchView view;
};

// Prepares `candidate` into `out` and returns true, or returns false (with `out` part written)
// when the candidate is longer, holds a byte beyond ASCII or a CR, and needs prepare().
bool prepareShortAscii(std::string_view candidate, ShortAsciiText& out);

}  // namespace vesk::matching
