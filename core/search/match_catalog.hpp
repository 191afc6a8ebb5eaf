#pragma once
// Many prepared candidates in two contiguous blocks, in the order they were added, so that a
// keystroke reads the catalog front to back: each one's character set, word-start mask and
// one-byte forms in the hot block, its word starts and (for text beyond ASCII) folded
// characters in the cold one. Built once per catalog change; not synchronised (readers may share a catalog nobody
// changes).
#include <cstdint>
#include <string_view>
#include <vector>

#include "search/fuzzy_matcher.hpp"

namespace vesk {

class MatchCatalog {
 public:
  // Prepares `candidate` and adds it; returns its index.
  std::size_t add(std::string_view candidate);
  // Adds a copy of a candidate prepared elsewhere; returns its index.
  std::size_t add(MatchView prepared);

  std::size_t size() const { return offsets_.size(); }
  bool empty() const { return offsets_.empty(); }
  // Valid until the catalog changes.
  MatchView operator[](std::size_t index) const;
  // Forgets every candidate and keeps the memory for the next ones.
  void clear();

  bool operator==(const MatchCatalog&) const = default;

 private:
  std::vector<std::uint32_t> hot_;      // what every keystroke reads
  std::vector<std::uint32_t> cold_;     // what only candidates that may match read
  std::vector<std::uint32_t> offsets_;  // where each candidate starts in hot_
};

}  // namespace vesk
