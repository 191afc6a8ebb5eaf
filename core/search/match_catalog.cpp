#include "search/match_catalog.hpp"

#include <cstring>
#include <limits>
#include <stdexcept>

#include "search/match_preparation.hpp"

namespace vesk {
namespace {

// A candidate in the hot block, in 32-bit words: the character set (two words), the number of
// characters, where its cold part starts, then the one-byte forms padded to whole words. A
// keystroke turns most candidates away on these alone. The cold part: the number of word
// starts, whether folded characters follow, the word starts and, unless all ASCII, the
// characters.
constexpr std::size_t kHotHeaderWords = 4;
constexpr std::size_t kColdHeaderWords = 2;

std::size_t wordsFor(std::size_t bytes) { return (bytes + 3) / 4; }

}  // namespace

std::size_t MatchCatalog::add(std::string_view candidate) {
  const matching::PreparedText& prepared = matching::prepare(candidate);
  return add(MatchView{prepared.bytes, prepared.isAscii ? nullptr : prepared.chars.data(), prepared.wordStarts,
                       prepared.charSet});
}

std::size_t MatchCatalog::add(MatchView prepared) {
  const std::size_t length = prepared.size();
  const std::size_t starts = prepared.wordStarts.size();
  const bool wide = prepared.chars != nullptr;
  const std::size_t hotAt = hot_.size();
  const std::size_t coldAt = cold_.size();
  const std::size_t hotWords = kHotHeaderWords + wordsFor(length);
  const std::size_t coldWords = kColdHeaderWords + starts + (wide ? length : 0);
  constexpr std::size_t kMostWords = std::numeric_limits<std::uint32_t>::max();
  if (hotAt + hotWords > kMostWords || coldAt + coldWords > kMostWords) throw std::length_error("match catalog is full");

  hot_.resize(hotAt + hotWords, 0);
  std::uint32_t* hot = hot_.data() + hotAt;
  std::memcpy(hot, &prepared.charSet, sizeof prepared.charSet);
  hot[2] = static_cast<std::uint32_t>(length);
  hot[3] = static_cast<std::uint32_t>(coldAt);
  std::memcpy(hot + kHotHeaderWords, prepared.bytes.data(), length);

  cold_.resize(coldAt + coldWords);
  std::uint32_t* cold = cold_.data() + coldAt;
  cold[0] = static_cast<std::uint32_t>(starts);
  cold[1] = wide ? 1 : 0;
  cold = std::copy(prepared.wordStarts.begin(), prepared.wordStarts.end(), cold + kColdHeaderWords);
  if (wide) std::copy(prepared.chars, prepared.chars + length, cold);

  offsets_.push_back(static_cast<std::uint32_t>(hotAt));
  return offsets_.size() - 1;
}

MatchView MatchCatalog::operator[](std::size_t index) const {
  const std::uint32_t* hot = hot_.data() + offsets_[index];
  MatchView view;
  std::memcpy(&view.charSet, hot, sizeof view.charSet);
  const std::size_t length = hot[2];
  view.bytes = std::string_view(reinterpret_cast<const char*>(hot + kHotHeaderWords), length);
  const std::uint32_t* cold = cold_.data() + hot[3];
  view.wordStarts = std::span<const std::uint32_t>(cold + kColdHeaderWords, cold[0]);
  if (cold[1] != 0) view.chars = cold + kColdHeaderWords + cold[0];
  return view;
}

void MatchCatalog::clear() {
  hot_.clear();
  cold_.clear();
  offsets_.clear();
}

}  // namespace vesk
