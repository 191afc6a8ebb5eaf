#pragma once
// Many prepared candidates in two contiguous blocks, in the order they were added, so that a
// keystroke reads the catalog front to back: each one's character set, word starts as masks
// and one-byte forms in the hot block; in the cold one the word starts as a list when there
// are too many characters for the masks, and (for text beyond ASCII) the folded characters.
// Built once per catalog change; not synchronised (readers may share a catalog nobody
// changes).
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "search/fuzzy_matcher.hpp"

namespace vesk {

class MatchCatalog {
 public:
  // Prepares `candidate` and adds it; returns its index.
  std::size_t add(std::string_view candidate);
  // Adds a copy of a candidate prepared elsewhere, as a MatchText, another catalog or
  // matching::viewOf gives it; returns its index.
  std::size_t add(MatchView prepared);

  std::size_t size() const { return offsets_.size(); }
  bool empty() const { return offsets_.empty(); }
  // Valid until the catalog changes. Inline: a keystroke calls it once per candidate.
  MatchView operator[](std::size_t index) const {
    const std::uint32_t* hot = hot_.data() + offsets_[index];
    MatchView view;
    std::memcpy(&view.charSet, hot, sizeof view.charSet);
    std::memcpy(&view.startMask, hot + 2, sizeof view.startMask);
    const std::uint32_t length = hot[4];
    const std::uint32_t starts = hot[5] & ~kWide;
    const std::uint32_t* cold = cold_.data() + hot[6];
    const std::uint32_t* bytes = hot + kHeaderWords;
    if (length > kMaskBits) {
      std::memcpy(&view.highStartMask, bytes, sizeof view.highStartMask);
      bytes += 2;
    }
    view.bytes = std::string_view(reinterpret_cast<const char*>(bytes), length);
    view.readsAhead = true;
    if (length > 2 * kMaskBits) {
      view.wordStarts = WordStarts(std::span<const std::uint32_t>(cold, starts));
      cold += starts;
    } else {
      view.wordStarts = WordStarts(view.startMask, view.highStartMask, starts);
    }
    if ((hot[5] & kWide) != 0) view.chars = cold;
    return view;
  }
  // Whether the candidate may match `query` (FuzzyMatcher::mayHold), read from its header alone.
  bool mayHold(std::size_t index, const QueryText& query) const {
    const std::uint32_t* hot = hot_.data() + offsets_[index];
    std::uint64_t charSet = 0;
    std::memcpy(&charSet, hot, sizeof charSet);
    return FuzzyMatcher::mayHold(query, hot[4], charSet);
  }
  // Forgets every candidate and keeps the memory for the next ones.
  void clear();
  // The bytes the catalog holds, room for more included.
  std::size_t memoryBytes() const;

  bool operator==(const MatchCatalog&) const = default;

 private:
  // The layout of a candidate's hot part is written out in match_catalog.cpp.
  static constexpr std::size_t kHeaderWords = 7;
  static constexpr std::uint32_t kMaskBits = 64;
  static constexpr std::uint32_t kWide = 0x80000000;  // in the word-start count: folded characters follow

  std::vector<std::uint32_t> hot_;      // what every keystroke reads
  std::vector<std::uint32_t> cold_;     // what only candidates that may match read
  std::vector<std::uint32_t> offsets_;  // where each candidate starts in hot_
};

}  // namespace vesk
