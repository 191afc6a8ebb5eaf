/*
 * Turns clipboard entries into launcher rows and into sections grouped by day. set() fills three
 * parallel vectors, which row() joins by index, so they have to be rebuilt together and in the
 * same order. preview() lists the leading entries, while sections() takes its rows from
 * matching(), finds each row's entry again by row id, and files it under a title that is finally
 * put in a fixed order.
 */
#include "search/clipboard_source.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>

#include <unicode/calendar.h>

#include "content/relative_time.hpp"
#include "search/fuzzy_matcher.hpp"
#include "search/listed_row.hpp"

namespace vesk {
namespace {

constexpr double kClipboardLeastMatch = 0.3;
constexpr double kClipboardStrongMatch = 0.6;
constexpr std::array<std::string_view, 4> kClipboardGroupOrder = {"Pinned", "Today", "Yesterday", "Earlier"};

// A title that is not in the list gets rank 4, the distance to end(), and so sorts after
// "Earlier".
std::size_t groupRank(std::string_view title) {
  auto found = std::find(kClipboardGroupOrder.begin(), kClipboardGroupOrder.end(), title);
  return static_cast<std::size_t>(found - kClipboardGroupOrder.begin());
}

// The user's calendar and time zone, which decide where a day begins.
std::unique_ptr<icu::Calendar> currentCalendar() {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(status));
  if (U_FAILURE(status)) return nullptr;
  return calendar;
}

}  // namespace

void ClipboardSource::set(std::vector<ClipboardItem> entries) {
  entries_ = std::move(entries);
  items_.clear();
  firstLines_.clear();
  items_.reserve(entries_.size());
  firstLines_.reserve(entries_.size());
  for (const ClipboardItem& entry : entries_) {
    items_.push_back(IndexedClipboardItem{entry, IndexedItem(CatalogRows::clipboard(entry))});
    firstLines_.push_back(entry.firstLine());
  }
}

RankedResult ClipboardSource::row(std::size_t index, std::optional<double> match) const {
  // Shown by its first line; matched against the prepared title of the catalog row.
  SearchItem item = items_[index].indexed.item;
  item.title = firstLines_[index];
  if (!match) return listedRow(std::move(item));
  // No highlight is passed on: the matcher's positions count characters of the prepared title,
  // while the row shows the first line instead.
  return RankedResult{std::move(item), *match, *match, 0, {}};
}

std::vector<RankedResult> ClipboardSource::preview(std::size_t count) const {
  std::vector<RankedResult> rows;
  const std::size_t shown = std::min(items_.size(), count);
  for (std::size_t i = 0; i < shown; ++i) rows.push_back(row(i));
  return rows;
}

std::vector<RankedResult> ClipboardSource::matching(std::string_view term) const {
  std::vector<RankedResult> strong;
  std::vector<RankedResult> weak;
  // The matcher turns away an empty query, so without this branch an empty term would list nothing
  // instead of the whole history.
  if (term.empty()) {
    for (std::size_t i = 0; i < items_.size(); ++i) strong.push_back(row(i));
    return strong;
  }
  const QueryText query(term);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    auto match = FuzzyMatcher::match(query, items_[i].indexed.titleText);
    if (!match || match->score < kClipboardLeastMatch) continue;
    (match->score >= kClipboardStrongMatch ? strong : weak).push_back(row(i, match->score));
  }
  // Two bands instead of a sort by score keep the history's order inside each band: scores 0.4,
  // 0.7, 0.9 come out as 0.7, 0.9, 0.4.
  strong.insert(strong.end(), std::make_move_iterator(weak.begin()), std::make_move_iterator(weak.end()));
  return strong;
}

std::vector<ResultSection> ClipboardSource::sections(std::string_view term, Date now) const {
  std::vector<RankedResult> rows = matching(term);
  if (rows.empty()) {
    const char* title = term.empty() ? "Nothing copied yet" : "Nothing on the clipboard matches";
    return {ResultSection{"Clipboard", std::nullopt, {RankedResult::info("clip-none", title, "doc.on.clipboard")}}};
  }

  std::unordered_map<std::string, const ClipboardItem*> entryByRowID;
  // The pointers lead into items_, which this const method leaves alone. If an id occurs twice,
  // the first entry is kept.
  for (const auto& entry : items_) entryByRowID.try_emplace(entry.indexed.item.id, &entry.item);
  std::unique_ptr<icu::Calendar> calendar;
  std::vector<ResultSection> sections;
  for (RankedResult& row : rows) {
    auto found = entryByRowID.find(row.item.id);
    if (found == entryByRowID.end()) continue;
    const ClipboardItem& entry = *found->second;
    std::string title = "Pinned";
    if (!entry.pinned) {
      // Created only once an unpinned row needs it, then reused for the rest; if that fails, the
      // row goes under "Earlier".
      if (!calendar) calendar = currentCalendar();
      title = calendar ? RelativeTime::sectionTitle(entry.date, now, *calendar) : "Earlier";
    }
    auto section = std::find_if(sections.begin(), sections.end(),
                                [&](const ResultSection& existing) { return existing.title == title; });
    // Inserting may move the vector's storage, so the iterator is taken afresh from insert().
    if (section == sections.end()) section = sections.insert(sections.end(), ResultSection{title, std::nullopt, {}});
    section->results.push_back(std::move(row));
  }
  // Sections stand in the order their first rows came, and a strong match from yesterday may
  // precede a weak one from today. Rows inside a section are not reordered.
  std::stable_sort(sections.begin(), sections.end(), [](const ResultSection& a, const ResultSection& b) {
    return groupRank(a.title) < groupRank(b.title);
  });
  return sections;
}

}  // namespace vesk
