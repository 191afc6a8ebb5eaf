// Sections for the clipboard and snippet modes, the recently used applications, the web
// fallback and the keyword test.
#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>

#include <unicode/calendar.h>

#include "content/relative_time.hpp"
#include "search/listed_row.hpp"
#include "search/search_engine.hpp"

namespace vesk {
namespace {

// Builds rows and titled sections from the data the engine holds. Clipboard rows are first matched
// and ordered by strength, then gathered under a pin or day title, and the sections are sorted
// last. Snippets keep the groups they are stored in, and recent applications are ranked by use
// alone. Several methods read two containers by one index, so those containers must stay in step.
constexpr double kClipboardLeastMatch = 0.3;
// Lies between 0.58, the cap of a subsequence score, and 0.62, where substring scores begin, so
// only scattered matches count as weak.
constexpr double kClipboardStrongMatch = 0.6;
constexpr int kSnippetGroupLimit = 50;
constexpr std::array<std::string_view, 4> kClipboardGroupOrder = {"Pinned", "Today", "Yesterday", "Earlier"};

// A title outside the list gets rank 4, one past "Earlier" at 3, and so sorts last.
std::size_t groupRank(std::string_view title) {
  auto found = std::find(kClipboardGroupOrder.begin(), kClipboardGroupOrder.end(), title);
  return static_cast<std::size_t>(found - kClipboardGroupOrder.begin());
}

// The user's calendar and time zone, which decide where a day begins.
std::unique_ptr<icu::Calendar> currentCalendar() {
  UErrorCode status = U_ZERO_ERROR;
  // The pointer takes ownership before the status is checked, so a failed creation leaks nothing.
  std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(status));
  if (U_FAILURE(status)) return nullptr;
  return calendar;
}

}  // namespace

// `index` must be valid in both clipboardItems_ and clipboardFirstLines_. The item is a copy, so
// changing its title leaves the stored one as it was.
RankedResult SearchEngine::clipboardRow(std::size_t index, std::optional<double> match) const {
  // Shown by its first line; matched against the prepared title of the catalog row.
  SearchItem item = clipboardItems_[index].indexed.item;
  item.title = clipboardFirstLines_[index];
  if (!match) return listedRow(std::move(item));
  return RankedResult{std::move(item), *match, *match, 0, {}};
}

// Strong matches come before weak ones, but neither part is sorted by score: entries scoring 0.5,
// 0.7 and 0.9 in stored order come out as 0.7, 0.9, 0.5.
std::vector<RankedResult> SearchEngine::matchingClipboardRows(std::string_view term) const {
  std::vector<RankedResult> strong;
  std::vector<RankedResult> weak;
  if (term.empty()) {
    for (std::size_t i = 0; i < clipboardItems_.size(); ++i) strong.push_back(clipboardRow(i));
    return strong;
  }
  const QueryText query(term);
  for (std::size_t i = 0; i < clipboardItems_.size(); ++i) {
    auto match = FuzzyMatcher::match(query, clipboardItems_[i].indexed.titleText);
    if (!match || match->score < kClipboardLeastMatch) continue;
    (match->score >= kClipboardStrongMatch ? strong : weak).push_back(clipboardRow(i, match->score));
  }
  strong.insert(strong.end(), std::make_move_iterator(weak.begin()), std::make_move_iterator(weak.end()));
  return strong;
}

std::vector<ResultSection> SearchEngine::clipboardSections(std::string_view term, Date now) const {
  std::vector<RankedResult> rows = matchingClipboardRows(term);
  if (rows.empty()) {
    const char* title = term.empty() ? "Nothing copied yet" : "Nothing on the clipboard matches";
    return {ResultSection{"Clipboard", std::nullopt, {RankedResult::info("clip-none", title, "doc.on.clipboard")}}};
  }

  // A row carries only a copy of the item, so its id leads back to the pin and date. The pointers
  // refer into clipboardItems_, which must not change while they are used; of duplicate ids the
  // first entry wins.
  std::unordered_map<std::string, const ClipboardItem*> entryByRowID;
  for (const auto& entry : clipboardItems_) entryByRowID.try_emplace(entry.indexed.item.id, &entry.item);
  std::unique_ptr<icu::Calendar> calendar;
  std::vector<ResultSection> sections;
  for (RankedResult& row : rows) {
    auto found = entryByRowID.find(row.item.id);
    if (found == entryByRowID.end()) continue;
    const ClipboardItem& entry = *found->second;
    std::string title = "Pinned";
    if (!entry.pinned) {
      // Created at the first unpinned row and reused for the later ones. Without a calendar no day
      // can be told, and the row goes under "Earlier".
      if (!calendar) calendar = currentCalendar();
      title = calendar ? RelativeTime::sectionTitle(entry.date, now, *calendar) : "Earlier";
    }
    auto section = std::find_if(sections.begin(), sections.end(),
                                [&](const ResultSection& existing) { return existing.title == title; });
    // Inserting may move the sections in memory, so the iterator is taken anew from the insertion.
    if (section == sections.end()) section = sections.insert(sections.end(), ResultSection{title, std::nullopt, {}});
    section->results.push_back(std::move(row));
  }
  // Sections arise in the order of their first row, which after matching need not be the order of
  // days. Rows inside a section keep their order.
  std::stable_sort(sections.begin(), sections.end(), [](const ResultSection& a, const ResultSection& b) {
    return groupRank(a.title) < groupRank(b.title);
  });
  return sections;
}

std::vector<ResultSection> SearchEngine::snippetSections(std::string_view term) const {
  std::vector<ResultSection> sections;
  const QueryText query(term);
  for (const SnippetGroup& group : snippetGroups_) {
    std::vector<RankedResult> rows;
    if (term.empty()) {
      // A group is the range of `count` items from `first` in snippetItems_. Without a term all of
      // them are listed, and the group limit does not apply.
      for (std::size_t i = 0; i < group.count; ++i) rows.push_back(listedRow(snippetItems_[group.first + i].item));
    } else {
      // Learned picks play no part in the snippet mode.
      rows = ranker_.ranked(snippetItems_, group.first, group.count, query, {}, kSnippetGroupLimit);
    }
    if (rows.empty()) continue;
    // Counts the rows listed, which may be fewer than group.count.
    const std::string hint = rows.size() == 1 ? "1 snippet" : std::to_string(rows.size()) + " snippets";
    sections.push_back(ResultSection{group.name, hint, std::move(rows)});
  }
  if (sections.empty())
    sections.push_back(
        ResultSection{"Snippets", std::nullopt, {RankedResult::info("snip-none", "No snippets match", "text.quote")}});
  return sections;
}

std::vector<RankedResult> SearchEngine::recentResults(std::size_t limit) const {
  if (!learningEnabled_) return {};
  // Uses and places are sorted, and only the rows listed copy their items.
  struct Used {
    double uses;
    std::size_t index;
  };
  // Read once, so that all applications are measured at the same moment.
  const Date now = clock_();
  std::vector<Used> used;
  for (std::size_t i = 0; i < applications_.size(); ++i) {
    if (const double uses = knowledge_->usage(applications_[i].item.id, now); uses > 0) used.push_back({uses, i});
  }
  // Must come before the cut to `limit`, which keeps the front. Equal uses stay in the order of
  // applications_.
  std::stable_sort(used.begin(), used.end(), [](const Used& a, const Used& b) { return a.uses > b.uses; });
  if (used.size() > limit) used.resize(limit);
  std::vector<RankedResult> rows;
  rows.reserve(used.size());
  for (const Used& application : used)
    rows.push_back(RankedResult{applications_[application.index].item, application.uses, 0, 1.0, {}});
  return rows;
}

// webSearchKeywords_[i] belongs to settings_.webSearches[i]. A disabled web search does not make
// its keyword known.
bool SearchEngine::isKnownKeyword(const ParsedQuery& query) const {
  for (std::size_t i = 0; i < settings_.webSearches.size(); ++i)
    if (settings_.webSearches[i].isEnabled && webSearchKeywords_[i] == query.keyword) return true;
  return std::find(workflowKeywords_.begin(), workflowKeywords_.end(), query.keyword) != workflowKeywords_.end();
}

std::optional<ResultSection> SearchEngine::webFallbackSection(std::string_view term, std::vector<RankedResult> results,
                                                              bool nothingElse) const {
  ResultSection section{nothingElse ? "No matches \u2014 search the web" : "Search the Web", std::nullopt,
                        std::move(results)};
  // With fallbacks switched off only the given rows (web searches the text matched) remain.
  if (!settings_.showFallbacks) {
    // With fallbacks on, a section is returned even when it has no rows.
    if (section.results.empty()) return std::nullopt;
    return section;
  }
  const auto& searches = settings_.webSearches;
  if (nothingElse) {
    for (const WebSearch& search : searches)
      if (search.isEnabled && search.isFallback) section.results.push_back(listedRow(search.item(term)));
    return section;
  }
  // Beside other results a single search is offered: the first enabled fallback, or else the first
  // enabled search. With A enabled and B an enabled fallback, B is chosen although A comes first.
  auto fallback = std::find_if(searches.begin(), searches.end(),
                               [](const WebSearch& search) { return search.isEnabled && search.isFallback; });
  if (fallback == searches.end())
    fallback = std::find_if(searches.begin(), searches.end(), [](const WebSearch& search) { return search.isEnabled; });
  if (fallback != searches.end()) section.results.push_back(listedRow(fallback->item(term)));
  return section;
}

}  // namespace vesk
