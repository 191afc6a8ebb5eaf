#include "search/ranker.hpp"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <string>
#include <unordered_map>
#include <utility>

#include "foundation/text.hpp"

namespace vesk {

namespace {

constexpr double kKeywordFactor = 0.95;

// The title as the result order compares it, worked out only for results whose scores tie.
struct TitleKey {
  std::size_t length;
  std::string lowercased;
};

TitleKey titleKey(const SearchItem& item) {
  return {text::characterCount(item.title), text::nfc(text::lowercased(item.title))};
}

// Rules 2 to 4 of the result order, for results of equal score.
bool tieGoesFirst(const RankedResult& a, const TitleKey& aTitle, const RankedResult& b, const TitleKey& bTitle) {
  if (aTitle.length != bTitle.length) return aTitle.length < bTitle.length;
  if (aTitle.lowercased != bTitle.lowercased) return aTitle.lowercased < bTitle.lowercased;
  return a.item.id < b.item.id;
}

// The best match of the title and the `keywords` keywordAt(i) gives, with the boost and bonus.
template <class KeywordAt>
std::optional<RankedResult> scoreOf(const Ranker& ranker, const SearchItem& item, MatchView title,
                                    std::size_t keywords, KeywordAt keywordAt, const QueryText& query,
                                    const LearnedBoosts& boosts) {
  std::optional<double> best;
  std::vector<std::uint32_t> highlight;
  if (auto match = FuzzyMatcher::match(query, title)) {
    best = match->score;
    highlight = std::move(match->indices);
  }
  for (std::size_t i = 0; i < keywords; ++i) {
    auto match = FuzzyMatcher::match(query, keywordAt(i));
    if (!match) continue;
    double value = match->score * kKeywordFactor;
    if (!best || value > *best) {
      best = value;
      highlight.clear();
    }
  }
  if (!best) return std::nullopt;

  auto found = boosts.find(item.id);
  double boost = found == boosts.end() ? 0 : found->second;
  if (*best < ranker.minimumMatchScore && !(boost > 0)) return std::nullopt;

  const double score = *best + ranker.learningWeight * boost + Ranker::kindBonus(item.kind);
  return RankedResult{item, score, *best, boost, std::move(highlight)};
}

// The best `limit` results `scoreItem` gives for the items, in result order.
template <class Items, class Score>
std::vector<RankedResult> rankedOf(const Items& items, const QueryText& query, int limit, Score scoreItem) {
  if (query.isEmpty() || limit < 1) return {};
  std::vector<RankedResult> results;
  for (const auto& item : items) {
    if (auto result = scoreItem(item)) results.push_back(std::move(*result));
  }
  return Ranker::sorted(std::move(results), limit);
}

}  // namespace

double Ranker::kindBonus(ItemKind kind) {
  switch (kind) {
    case ItemKind::application:
      return 0.08;
    case ItemKind::systemSetting:
    case ItemKind::systemCommand:
    case ItemKind::workflow:
      return 0.05;
    case ItemKind::snippet:
      return 0.03;
    case ItemKind::folder:
      return 0.02;
    case ItemKind::file:
    case ItemKind::calculator:
    case ItemKind::webSearch:
    case ItemKind::clipboard:
    case ItemKind::action:
      return 0;
  }
  return 0;
}

std::optional<RankedResult> Ranker::score(const IndexedItem& indexed, const QueryText& query,
                                          const LearnedBoosts& boosts) const {
  return scoreOf(
      *this, indexed.item, indexed.titleText.view(), indexed.keywordTexts.size(),
      [&](std::size_t index) { return indexed.keywordTexts[index].view(); }, query, boosts);
}

std::optional<RankedResult> Ranker::score(const ItemCatalog& catalog, const ItemCatalog::Row& row,
                                          const QueryText& query, const LearnedBoosts& boosts) const {
  return scoreOf(
      *this, row.item, catalog.title(row), row.item.keywords.size(),
      [&](std::size_t index) { return catalog.keyword(row, index); }, query, boosts);
}

std::vector<RankedResult> Ranker::ranked(const std::vector<IndexedItem>& items, const QueryText& query,
                                         const LearnedBoosts& boosts, int limit) const {
  return rankedOf(items, query, limit, [&](const IndexedItem& item) { return score(item, query, boosts); });
}

std::vector<RankedResult> Ranker::ranked(const ItemCatalog& items, const QueryText& query,
                                         const LearnedBoosts& boosts, int limit) const {
  return rankedOf(items, query, limit,
                  [&](const ItemCatalog::Row& row) { return score(items, row, query, boosts); });
}

bool Ranker::areInIncreasingOrder(const RankedResult& a, const RankedResult& b) {
  if (a.score != b.score) return a.score > b.score;
  return tieGoesFirst(a, titleKey(a.item), b, titleKey(b.item));
}

std::vector<RankedResult> Ranker::merge(const std::vector<std::vector<RankedResult>>& lists, int limit) {
  if (limit < 1) return {};
  std::vector<RankedResult> kept;
  std::unordered_map<std::string, std::size_t> slotOfId;
  for (const auto& list : lists) {
    for (const RankedResult& result : list) {
      auto [slot, isNew] = slotOfId.try_emplace(result.item.id, kept.size());
      if (isNew) {
        kept.push_back(result);
      } else if (result.score > kept[slot->second].score) {
        kept[slot->second] = result;
      }
    }
  }
  return sorted(std::move(kept), limit);
}

std::vector<RankedResult> Ranker::sorted(std::vector<RankedResult> results, int limit) {
  if (limit < 1) return {};
  // Stable sort of positions, so that title keys are computed once and only on ties.
  std::vector<std::size_t> order(results.size());
  std::iota(order.begin(), order.end(), 0);
  std::vector<std::optional<TitleKey>> titles(results.size());
  auto title = [&](std::size_t i) -> const TitleKey& {
    if (!titles[i]) titles[i] = titleKey(results[i].item);
    return *titles[i];
  };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (results[a].score != results[b].score) return results[a].score > results[b].score;
    return tieGoesFirst(results[a], title(a), results[b], title(b));
  });
  std::size_t count = std::min(order.size(), static_cast<std::size_t>(limit));
  std::vector<RankedResult> out;
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) out.push_back(std::move(results[order[i]]));
  return out;
}

}  // namespace vesk
