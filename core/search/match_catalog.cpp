#include "search/match_catalog.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "search/match_preparation.hpp"

namespace vesk {
namespace {

// A candidate in the hot block, in 32-bit words: the character set and the word-start mask
// (two words each), the number of characters, the number of word starts (the top bit set
// when folded characters follow), where its cold part starts, then the one-byte forms padded
// to whole words. A keystroke needs no more for most candidates. The cold part holds the word
// starts and, unless all ASCII, the characters. The hot block ends in kSlackWords zero words,
// so that the bytes of any candidate may be read 128 bytes far.
constexpr std::size_t kSlackWords = 32;

std::size_t wordsFor(std::size_t bytes) { return (bytes + 3) / 4; }

}  // namespace

std::size_t MatchCatalog::add(std::string_view candidate) {
  return add(matching::viewOf(matching::prepare(candidate)));
}

std::size_t MatchCatalog::add(MatchView prepared) {
  const std::size_t length = prepared.size();
  const std::size_t starts = prepared.wordStarts.size();
  const bool wide = prepared.chars != nullptr;
  const std::size_t hotAt = hot_.empty() ? 0 : hot_.size() - kSlackWords;
  const std::size_t coldAt = cold_.size();
  const std::size_t hotWords = kHeaderWords + wordsFor(length);
  const std::size_t coldWords = starts + (wide ? length : 0);
  constexpr std::size_t kMostWords = std::numeric_limits<std::uint32_t>::max();
  if (hotAt + hotWords + kSlackWords > kMostWords || coldAt + coldWords > kMostWords || starts >= kWide)
    throw std::length_error("match catalog is full");

  hot_.resize(hotAt + hotWords + kSlackWords);
  std::uint32_t* hot = hot_.data() + hotAt;
  std::fill(hot, hot + hotWords, 0);
  std::memcpy(hot, &prepared.charSet, sizeof prepared.charSet);
  std::memcpy(hot + 2, &prepared.startMask, sizeof prepared.startMask);
  hot[4] = static_cast<std::uint32_t>(length);
  hot[5] = static_cast<std::uint32_t>(starts) | (wide ? kWide : 0);
  hot[6] = static_cast<std::uint32_t>(coldAt);
  std::memcpy(hot + kHeaderWords, prepared.bytes.data(), length);

  cold_.resize(coldAt + coldWords);
  std::uint32_t* cold = std::copy(prepared.wordStarts.begin(), prepared.wordStarts.end(), cold_.data() + coldAt);
  if (wide) std::copy(prepared.chars, prepared.chars + length, cold);

  offsets_.push_back(static_cast<std::uint32_t>(hotAt));
  return offsets_.size() - 1;
}

void MatchCatalog::clear() {
  hot_.clear();
  cold_.clear();
  offsets_.clear();
}

}  // namespace vesk
