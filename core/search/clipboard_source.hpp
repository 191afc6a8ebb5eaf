#pragma once
// The clipboard history as the launcher searches it: the entries in the history's order
// (pinned first, then newest) with their prepared rows, the few the empty field shows and the
// clipboard mode's sections, grouped by day. Main thread only, as the engine that holds it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/clipboard_item.hpp"
#include "foundation/date.hpp"
#include "search/catalog_rows.hpp"
#include "search/launcher_results.hpp"

namespace vesk {

class ClipboardSource {
 public:
  const std::vector<ClipboardItem>& entries() const { return entries_; }
  const std::vector<IndexedClipboardItem>& items() const { return items_; }
  void set(std::vector<ClipboardItem> entries);

  // The newest `count` entries' rows, listed, as the empty field shows them.
  std::vector<RankedResult> preview(std::size_t count) const;
  // The clipboard mode's sections for the trimmed `term`; `now` decides the days.
  std::vector<ResultSection> sections(std::string_view term, Date now) const;

 private:
  // The row of items_[index]; listed (score 10) without a match score.
  RankedResult row(std::size_t index, std::optional<double> match = std::nullopt) const;
  std::vector<RankedResult> matching(std::string_view term) const;

  std::vector<ClipboardItem> entries_;
  std::vector<IndexedClipboardItem> items_;
  std::vector<std::string> firstLines_;  // the shown titles, one per entry
};

}  // namespace vesk
