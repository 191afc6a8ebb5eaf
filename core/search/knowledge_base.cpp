#include "search/knowledge_base.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "search/fuzzy_matcher.hpp"

namespace vesk {

namespace {

bool beginsWith(const std::vector<text::Char>& chars, const std::vector<text::Char>& prefix) {
  return prefix.size() <= chars.size() && std::equal(prefix.begin(), prefix.end(), chars.begin());
}

// How much the picks stored under `stored` count for the typed key: in full for the same
// query, a little more when the user has typed more than when they picked than when they
// have typed less, nothing for an unrelated query.
double relatedness(const std::vector<text::Char>& stored, const std::vector<text::Char>& typed) {
  if (stored == typed) return 1.0;
  if (beginsWith(typed, stored)) return 0.6;
  if (beginsWith(stored, typed)) return 0.5;
  return 0.0;
}

}  // namespace

double KnowledgeBase::Entry::decayedCount(Date now) const {
  double age = std::max(0.0, now.secondsSince(lastUsed));
  return count * std::exp2(-age / kHalfLife);
}

KnowledgeBase::KnowledgeBase(const Snapshot& snapshot) {
  entries_.reserve(snapshot.entries.size());
  for (const auto& [key, items] : snapshot.entries) {
    QueryPicks& picks = entries_[key];
    picks.chars = text::chars(key);
    picks.items.insert(items.begin(), items.end());
  }
}

std::string KnowledgeBase::queryKey(std::string_view query) {
  std::string key;
  for (text::Char c : QueryText(query).chars) key += text::charText(c);
  return key;
}

KnowledgeBase::Snapshot KnowledgeBase::snapshot() const {
  std::lock_guard lock(mutex_);
  Snapshot snapshot;
  for (const auto& [key, picks] : entries_) {
    snapshot.entries[key].insert(picks.items.begin(), picks.items.end());
  }
  return snapshot;
}

bool KnowledgeBase::isDirty() const {
  std::lock_guard lock(mutex_);
  return dirty_;
}

void KnowledgeBase::markSaved() {
  std::lock_guard lock(mutex_);
  dirty_ = false;
}

void KnowledgeBase::record(std::string_view query, const std::string& itemID, Date now) {
  std::string key = queryKey(query);
  if (key.empty()) return;
  std::vector<text::Char> keyChars = text::chars(key);

  std::lock_guard lock(mutex_);
  auto [found, isNewKey] = entries_.try_emplace(std::move(key));
  QueryPicks& picks = found->second;
  if (isNewKey) picks.chars = std::move(keyChars);
  auto entry = picks.items.try_emplace(itemID, Entry{0, now}).first;
  entry->second = Entry{entry->second.decayedCount(now) + 1, now};
  dirty_ = true;
  if (entries_.size() > kMaximumQueryKeys) pruneLocked();
}

void KnowledgeBase::pruneLocked() {
  struct KeyUse {
    Date latest;
    std::unordered_map<std::string, QueryPicks>::iterator key;
  };
  std::vector<KeyUse> uses;
  uses.reserve(entries_.size());
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    Date latest{std::numeric_limits<double>::lowest()};
    for (const auto& [id, entry] : it->second.items) latest = std::max(latest, entry.lastUsed);
    uses.push_back({latest, it});
  }
  std::size_t removed = uses.size() - kQueryKeysKeptByPruning;
  std::nth_element(uses.begin(), uses.begin() + removed, uses.end(),
                   [](const KeyUse& a, const KeyUse& b) { return a.latest < b.latest; });
  for (std::size_t i = 0; i < removed; ++i) entries_.erase(uses[i].key);
}

LearnedBoosts KnowledgeBase::boosts(std::string_view query, Date now) const {
  std::string key = queryKey(query);
  if (key.empty()) return {};
  std::vector<text::Char> typed = text::chars(key);

  LearnedBoosts sums;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [stored, picks] : entries_) {
      double weight = relatedness(picks.chars, typed);
      if (weight == 0) continue;
      for (const auto& [id, entry] : picks.items) sums[id] += weight * entry.decayedCount(now);
    }
  }
  for (auto& [id, sum] : sums) sum = 1 - std::exp(-sum / 3);
  return sums;
}

ItemUsage KnowledgeBase::usage(Date now) const {
  std::lock_guard lock(mutex_);
  ItemUsage sums;
  for (const auto& [key, picks] : entries_) {
    for (const auto& [id, entry] : picks.items) sums[id] += entry.decayedCount(now);
  }
  return sums;
}

void KnowledgeBase::forget(const std::string& itemID) {
  std::lock_guard lock(mutex_);
  for (auto it = entries_.begin(); it != entries_.end();) {
    it->second.items.erase(itemID);
    it = it->second.items.empty() ? entries_.erase(it) : std::next(it);
  }
  dirty_ = true;
}

void KnowledgeBase::reset() {
  std::lock_guard lock(mutex_);
  entries_.clear();
  dirty_ = true;
}

}  // namespace vesk
