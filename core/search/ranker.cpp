#include "search/ranker.hpp"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <numeric>
#include <string>
#include <unordered_map>
#include <utility>

#include "foundation/parallel_shares.hpp"
#include "foundation/text.hpp"
#include "search/best_matches.hpp"
#include "search/item_kind_traits.hpp"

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
bool tieGoesFirst(const SearchItem& a, const TitleKey& aTitle, const SearchItem& b, const TitleKey& bTitle) {
  if (aTitle.length != bTitle.length) return aTitle.length < bTitle.length;
  if (aTitle.lowercased != bTitle.lowercased) return aTitle.lowercased < bTitle.lowercased;
  return a.id < b.id;
}

// An item's score before its result is built: a keystroke scores every item but builds the
// results, highlights included, of the few it lists.
struct Scored {
  std::size_t index = 0;  // in the items ranked
  double score = 0;
  double matchScore = 0;
  double boost = 0;
  bool titleHighlighted = false;  // the title gave the best match, so its positions are the highlight
};

// The best match of the title and the `keywords` keywordAt(i) gives, with the boost and bonus;
// nothing when the item is not listed.
template <class KeywordAt>
std::optional<Scored> scoreOf(const Ranker& ranker, const SearchItem& item, MatchView title, std::size_t keywords,
                              KeywordAt keywordAt, const QueryText& query, const LearnedBoosts& boosts) {
  std::optional<double> best = FuzzyMatcher::score(query, title);
  bool titleHighlighted = best.has_value();
  for (std::size_t i = 0; i < keywords; ++i) {
    auto score = FuzzyMatcher::score(query, keywordAt(i));
    if (!score) continue;
    double value = *score * kKeywordFactor;
    if (!best || value > *best) {
      best = value;
      titleHighlighted = false;
    }
  }
  if (!best) return std::nullopt;

  auto found = boosts.find(item.id);
  double boost = found == boosts.end() ? 0 : found->second;
  if (*best < ranker.minimumMatchScore && !(boost > 0)) return std::nullopt;

  const double score = *best + ranker.learningWeight * boost + Ranker::kindBonus(item.kind);
  return Scored{0, score, *best, boost, titleHighlighted};
}

RankedResult resultOf(const SearchItem& item, MatchView title, const QueryText& query, const Scored& scored) {
  std::vector<std::uint32_t> highlight;
  if (scored.titleHighlighted) highlight = FuzzyMatcher::match(query, title)->indices;
  return RankedResult{item, scored.score, scored.matchScore, scored.boost, std::move(highlight)};
}

// The positions of the first `limit` (at least one) of `count` results in result order, given
// each one's score and item.
template <class ScoreAt, class ItemAt>
std::vector<std::size_t> resultOrder(std::size_t count, std::size_t limit, ScoreAt scoreAt, ItemAt itemAt) {
  // A result that scores below the limit-th best score has at least `limit` results before
  // it, so it is left out before the order compares anything: a short query matches many
  // items and lists a few. The others keep their places, so the sort below is unchanged.
  std::vector<std::size_t> order;
  if (count > limit) {
    std::vector<double> scores(count);
    for (std::size_t i = 0; i < count; ++i) scores[i] = scoreAt(i);
    const auto floor = scores.begin() + static_cast<std::ptrdiff_t>(limit - 1);
    std::nth_element(scores.begin(), floor, scores.end(), std::greater<>());
    for (std::size_t i = 0; i < count; ++i)
      if (!(scoreAt(i) < *floor)) order.push_back(i);
  } else {
    order.resize(count);
    std::iota(order.begin(), order.end(), 0);
  }
  // Stable sort of positions, so that title keys are computed once and only on ties.
  std::vector<std::optional<TitleKey>> titles(count);
  auto title = [&](std::size_t i) -> const TitleKey& {
    if (!titles[i]) titles[i] = titleKey(itemAt(i));
    return *titles[i];
  };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (scoreAt(a) != scoreAt(b)) return scoreAt(a) > scoreAt(b);
    return tieGoesFirst(itemAt(a), title(a), itemAt(b), title(b));
  });
  if (order.size() > limit) order.resize(limit);
  return order;
}

// The best `limit` of `count` items in result order: `scoreAt(i)` scores item i (nothing when
// it is not listed), `itemAt(i)` is its search item and `resultAt(i, scored)` its result.
template <class ScoreAt, class ItemAt, class ResultAt>
std::vector<RankedResult> rankedOf(std::size_t count, const QueryText& query, int limit, ScoreAt scoreAt, ItemAt itemAt,
                                   ResultAt resultAt) {
  if (query.isEmpty() || limit < 1) return {};
  // A large catalog is scored in shares side by side; joined in order, their items are what
  // one pass would have found.
  const std::size_t processors = processorsAvailable();
  const std::size_t shares =
      processors <= 1 ? 1 : shareCount(count, kLeastCandidatesPerShare, kSharesPerProcessor * processors);
  std::vector<std::vector<Scored>> found(shares);
  inShares(count, shares, processors - 1, [&](std::size_t share, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      if (std::optional<Scored> item = scoreAt(i)) {
        item->index = i;
        found[share].push_back(*item);
      }
    }
  });
  std::vector<Scored> scored = std::move(found[0]);
  for (std::size_t share = 1; share < shares; ++share)
    scored.insert(scored.end(), found[share].begin(), found[share].end());
  const std::vector<std::size_t> order = resultOrder(
      scored.size(), static_cast<std::size_t>(limit), [&](std::size_t k) { return scored[k].score; },
      [&](std::size_t k) -> const SearchItem& { return itemAt(scored[k].index); });
  std::vector<RankedResult> results;
  results.reserve(order.size());
  for (const std::size_t k : order) results.push_back(resultAt(scored[k].index, scored[k]));
  return results;
}

}  // namespace

double Ranker::kindBonus(ItemKind kind) { return rankingBonus(kind); }

namespace {

std::optional<Scored> scoredOf(const Ranker& ranker, const IndexedItem& indexed, const QueryText& query,
                               const LearnedBoosts& boosts) {
  return scoreOf(
      ranker, indexed.item, indexed.titleText.view(), indexed.keywordTexts.size(),
      [&](std::size_t index) { return indexed.keywordTexts[index].view(); }, query, boosts);
}

std::optional<Scored> scoredOf(const Ranker& ranker, const ItemCatalog& catalog, const ItemCatalog::Row& row,
                               const QueryText& query, const LearnedBoosts& boosts) {
  return scoreOf(
      ranker, row.item, catalog.title(row), row.item.keywords.size(),
      [&](std::size_t index) { return catalog.keyword(row, index); }, query, boosts);
}

}  // namespace

std::optional<RankedResult> Ranker::score(const IndexedItem& indexed, const QueryText& query,
                                          const LearnedBoosts& boosts) const {
  auto scored = scoredOf(*this, indexed, query, boosts);
  if (!scored) return std::nullopt;
  return resultOf(indexed.item, indexed.titleText.view(), query, *scored);
}

std::optional<RankedResult> Ranker::score(const ItemCatalog& catalog, const ItemCatalog::Row& row,
                                          const QueryText& query, const LearnedBoosts& boosts) const {
  auto scored = scoredOf(*this, catalog, row, query, boosts);
  if (!scored) return std::nullopt;
  return resultOf(row.item, catalog.title(row), query, *scored);
}

std::vector<RankedResult> Ranker::ranked(const std::vector<IndexedItem>& items, const QueryText& query,
                                         const LearnedBoosts& boosts, int limit) const {
  return rankedOf(
      items.size(), query, limit, [&](std::size_t i) { return scoredOf(*this, items[i], query, boosts); },
      [&](std::size_t i) -> const SearchItem& { return items[i].item; },
      [&](std::size_t i, const Scored& scored) {
        return resultOf(items[i].item, items[i].titleText.view(), query, scored);
      });
}

std::vector<RankedResult> Ranker::ranked(const ItemCatalog& items, const QueryText& query, const LearnedBoosts& boosts,
                                         int limit) const {
  return ranked(items, 0, items.size(), query, boosts, limit);
}

std::vector<RankedResult> Ranker::ranked(const ItemCatalog& items, std::size_t first, std::size_t count,
                                         const QueryText& query, const LearnedBoosts& boosts, int limit) const {
  auto row = [&](std::size_t i) -> const ItemCatalog::Row& { return items[first + i]; };
  // A row none of whose texts may match is not listed, whatever its boost: it is passed by
  // without reading the row.
  return rankedOf(
      count, query, limit,
      [&](std::size_t i) -> std::optional<Scored> {
        if (!items.mayMatch(first + i, query)) return std::nullopt;
        return scoredOf(*this, items, row(i), query, boosts);
      },
      [&](std::size_t i) -> const SearchItem& { return row(i).item; },
      [&](std::size_t i, const Scored& scored) { return resultOf(row(i).item, items.title(row(i)), query, scored); });
}

bool Ranker::areInIncreasingOrder(const RankedResult& a, const RankedResult& b) {
  if (a.score != b.score) return a.score > b.score;
  return tieGoesFirst(a.item, titleKey(a.item), b.item, titleKey(b.item));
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
  const std::vector<std::size_t> order = resultOrder(
      results.size(), static_cast<std::size_t>(limit), [&](std::size_t i) { return results[i].score; },
      [&](std::size_t i) -> const SearchItem& { return results[i].item; });
  std::vector<RankedResult> out;
  out.reserve(order.size());
  for (const std::size_t i : order) out.push_back(std::move(results[i]));
  return out;
}

}  // namespace vesk
