#include "search/match_catalog.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "search/match_preparation.hpp"

namespace vesk {
namespace {

// A candidate in the hot block, in 32-bit words: the character set and the mask of word
// starts below 64 (two words each), the number of characters, the number of word starts
// (the top bit set when folded characters follow), where its cold part starts; then, for a
// text of more than 64 characters, the mask of word starts from 64 to 127 (two words), and
// the one-byte forms padded to whole words. A keystroke needs no more for most candidates.
// The cold part holds the word starts of a text of more than 128 characters and, unless all
// ASCII, the characters. The hot block ends in kSlackWords zero words, so that the bytes of
// any candidate may be read 128 bytes far. The blocks grow by a quarter at a time: a large
// catalog keeps little room it does not use.
constexpr std::size_t kSlackWords = 32;

template <class Words>
void growTo(Words& words, std::size_t size) {
  if (size > words.capacity())
    words.reserve(std::max({size, words.capacity() + words.capacity() / 4, std::size_t{64}}));
  words.resize(size);
}

std::size_t wordsFor(std::size_t bytes) { return (bytes + 3) / 4; }

}  // namespace

std::size_t MatchCatalog::add(std::string_view candidate) {
  return add(matching::viewOf(matching::prepare(candidate)));
}

std::size_t MatchCatalog::add(MatchView prepared) {
  const std::size_t length = prepared.size();
  const std::size_t starts = prepared.wordStarts.size();
  const bool wide = prepared.chars != nullptr;
  const bool highMask = length > kMaskBits;
  const bool listed = length > 2 * kMaskBits;
  const std::size_t hotAt = hot_.empty() ? 0 : hot_.size() - kSlackWords;
  const std::size_t coldAt = cold_.size();
  const std::size_t hotWords = kHeaderWords + (highMask ? 2 : 0) + wordsFor(length);
  const std::size_t coldWords = (listed ? starts : 0) + (wide ? length : 0);
  constexpr std::size_t kMostWords = std::numeric_limits<std::uint32_t>::max();
  if (hotAt + hotWords + kSlackWords > kMostWords || coldAt + coldWords > kMostWords || starts >= kWide)
    throw std::length_error("match catalog is full");

  growTo(hot_, hotAt + hotWords + kSlackWords);
  std::uint32_t* hot = hot_.data() + hotAt;
  std::fill(hot, hot + hotWords, 0);
  std::memcpy(hot, &prepared.charSet, sizeof prepared.charSet);
  std::memcpy(hot + 2, &prepared.startMask, sizeof prepared.startMask);
  hot[4] = static_cast<std::uint32_t>(length);
  hot[5] = static_cast<std::uint32_t>(starts) | (wide ? kWide : 0);
  hot[6] = static_cast<std::uint32_t>(coldAt);
  std::uint32_t* bytes = hot + kHeaderWords;
  if (highMask) {
    std::memcpy(bytes, &prepared.highStartMask, sizeof prepared.highStartMask);
    bytes += 2;
  }
  std::memcpy(bytes, prepared.bytes.data(), length);

  growTo(cold_, coldAt + coldWords);
  std::uint32_t* cold = cold_.data() + coldAt;
  if (listed) cold = std::copy(prepared.wordStarts.begin(), prepared.wordStarts.end(), cold);
  if (wide) std::copy(prepared.chars, prepared.chars + length, cold);

  growTo(offsets_, offsets_.size() + 1);
  offsets_.back() = static_cast<std::uint32_t>(hotAt);
  return offsets_.size() - 1;
}

std::size_t MatchCatalog::memoryBytes() const {
  return sizeof(std::uint32_t) * (hot_.capacity() + cold_.capacity() + offsets_.capacity());
}

void MatchCatalog::clear() {
  hot_.clear();
  cold_.clear();
  offsets_.clear();
}

}  // namespace vesk
