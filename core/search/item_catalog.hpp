#pragma once
// Search items in the order given, each with its title and keywords prepared for matching;
// the prepared texts of the whole catalog lie in one MatchCatalog, read front to back on a
// keystroke. Built whole when a catalog changes; not synchronised (the search engine that
// owns it is main-thread only).
#include <cstdint>
#include <vector>

#include "search/indexed_item.hpp"
#include "search/match_catalog.hpp"
#include "search/search_item.hpp"

namespace vesk {

class ItemCatalog {
 public:
  struct Row {
    SearchItem item;
    std::uint32_t title = 0;  // the title's index in the texts; one per keyword follows it
    bool operator==(const Row&) const = default;
  };

  ItemCatalog() = default;
  explicit ItemCatalog(const std::vector<SearchItem>& items);
  // Takes over texts prepared already.
  explicit ItemCatalog(const std::vector<IndexedItem>& items);

  void push_back(SearchItem item);
  void reserve(std::size_t rows) {
    rows_.reserve(rows);
    firstTexts_.reserve(rows);
  }

  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  const Row& operator[](std::size_t index) const { return rows_[index]; }
  const Row& front() const { return rows_.front(); }
  const Row& back() const { return rows_.back(); }
  std::vector<Row>::const_iterator begin() const { return rows_.begin(); }
  std::vector<Row>::const_iterator end() const { return rows_.end(); }

  // The prepared title and keywords of a row; valid until the catalog changes.
  MatchView title(const Row& row) const { return texts_[row.title]; }
  MatchView keyword(const Row& row, std::size_t index) const { return texts_[row.title + 1 + index]; }
  // Whether the title or a keyword of the row at `index` may match `query` (see
  // MatchCatalog::mayHold): a keystroke turns most rows away without reading them.
  bool mayMatch(std::size_t index, const QueryText& query) const {
    const std::uint32_t end =
        index + 1 < firstTexts_.size() ? firstTexts_[index + 1] : static_cast<std::uint32_t>(texts_.size());
    for (std::uint32_t text = firstTexts_[index]; text < end; ++text)
      if (texts_.mayHold(text, query)) return true;
    return false;
  }

  bool operator==(const ItemCatalog&) const = default;

 private:
  std::vector<Row> rows_;
  MatchCatalog texts_;
  std::vector<std::uint32_t> firstTexts_;  // each row's title in texts_, its keywords after it
};

}  // namespace vesk
