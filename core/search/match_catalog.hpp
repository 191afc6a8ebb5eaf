#pragma once
// Many prepared candidates in two contiguous blocks, in the order they were added, so that a
// keystroke reads the catalog front to back: each one's character set, word-start mask and
// one-byte forms in the hot block, its word starts and (for text beyond ASCII) folded
// characters in the cold one. Built once per catalog change; not synchronised (readers may share a catalog nobody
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
    const std::size_t starts = hot[5] & ~kWide;
    const std::uint32_t* cold = cold_.data() + hot[6];
    view.bytes = std::string_view(reinterpret_cast<const char*>(hot + kHeaderWords), hot[4]);
    view.readsAhead = true;
    view.wordStarts = std::span<const std::uint32_t>(cold, starts);
    if ((hot[5] & kWide) != 0) view.chars = cold + starts;
    return view;
  }
  // Forgets every candidate and keeps the memory for the next ones.
  void clear();

  bool operator==(const MatchCatalog&) const = default;

 private:
  // The layout of a candidate's hot part is written out in match_catalog.cpp.
  static constexpr std::size_t kHeaderWords = 7;
  static constexpr std::uint32_t kWide = 0x80000000;  // in the word-start count: folded characters follow

  std::vector<std::uint32_t> hot_;      // what every keystroke reads
  std::vector<std::uint32_t> cold_;     // what only candidates that may match read
  std::vector<std::uint32_t> offsets_;  // where each candidate starts in hot_
};

}  // namespace vesk
