/*
 * Applies the settings and ties learned picks to the sources: performed items are recorded under
 * their parsed term and read back as boosts, recent applications and use counts, at the time the
 * clock gives. Switching learning off stops recording, boosts and recents, while use counts are
 * still read.
 */
#include "search/search_engine.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "search/item_kind_traits.hpp"

namespace vesk {

SearchEngine::SearchEngine(SearchSettings settings, std::shared_ptr<KnowledgeBase> knowledge, Clock clock)
    : knowledge_(std::move(knowledge)), clock_(std::move(clock)) {
  // Goes through the setter so that the web-search rows exist from the start.
  setSettings(std::move(settings));
}

void SearchEngine::setSettings(SearchSettings settings) {
  settings_ = std::move(settings);
  webSearches_.set(settings_.webSearches, settings_.showFallbacks);
}

std::optional<std::pair<std::string, std::string>> SearchEngine::parseWorkflowItemID(std::string_view id) {
  auto key = WorkflowKey::of(id);
  if (!key) return std::nullopt;
  return std::make_pair(std::move(key->workflow), std::move(key->node));
}

void SearchEngine::recordSelection(const SearchItem& item, std::string_view query) {
  if (!learningEnabled_ || !learnsFromPicks(item.kind)) return;
  // The mode's prefix is dropped first: a pick for "open notes" is stored under "notes".
  knowledge_->record(QueryParser::parse(query).term, item.id, clock_());
}

std::vector<RankedResult> SearchEngine::recentResults(std::size_t limit) const {
  if (!learningEnabled_) return {};
  return applications_.recent(*knowledge_, clock_(), limit);
}

bool SearchEngine::isKnownKeyword(const ParsedQuery& query) const {
  return webSearches_.forKeyword(query.keyword) != nullptr || workflows_.forKeyword(query.keyword) != nullptr;
}

LearnedBoosts SearchEngine::boostsFor(std::string_view text) const {
  if (!learningEnabled_) return {};
  return knowledge_->boosts(text, clock_());
}

int SearchEngine::maxResults() const {
  // A negative setting becomes 0, and one beyond the int range is capped instead of wrapping in
  // the cast.
  return static_cast<int>(std::clamp<std::int64_t>(settings_.maxResults, 0, std::numeric_limits<int>::max()));
}

std::int64_t SearchEngine::useCount(const std::string& itemID) const {
  return std::llround(knowledge_->usage(itemID, clock_()));
}

}  // namespace vesk
