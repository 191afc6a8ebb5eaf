#pragma once
// Matches a query pattern against a value folded the same way. Pure; any thread.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/file_index/metadata_predicate.hpp"

namespace vesk::fileindex {

// A folded value and its word starts; `base` is subtracted from each start (the index keeps
// absolute offsets into one buffer).
struct FoldedView {
  std::string_view text;
  std::span<const std::uint32_t> wordStarts;
  std::uint32_t base = 0;
};

// Without word basis the pattern covers the whole value ("ab*" is a prefix, "*ab*" anywhere).
// Word-based, it starts at a word start (anywhere when it opens with punctuation); without a
// closing wildcard it ends at a word end.
bool matchesPattern(const MetadataPattern& pattern, const FoldedView& value);

}  // namespace vesk::fileindex
