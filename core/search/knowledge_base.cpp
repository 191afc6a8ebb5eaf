/*
 * Keeps decayed pick counts per query key and item, and turns them into boosts for the query being
 * typed. A pick enters through record(), which folds the query to a key, fades the old count to
 * now and adds one; boosts() folds the typed text in the same way and reads the related keys from
 * the ordered map. Counts are faded only when read or picked again, so no timer is needed. Each
 * change marks the base dirty, outdates the per-item index and calls the change callback after the
 * lock is released.
 */
#include "search/knowledge_base.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "search/fuzzy_matcher.hpp"

namespace vesk {

namespace {

// How much the picks stored under a key count for the typed one: in full for the same
// query, a little more when the user has typed more than when they picked than when they
// have typed less; an unrelated key is never read.
constexpr double kSameQuery = 1.0;
constexpr double kTypedMore = 0.6;
constexpr double kTypedLess = 0.5;

bool charsBefore(std::span<const text::Char> a, std::span<const text::Char> b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace

bool KnowledgeBase::KeyOrder::operator()(const StoredKey& a, const StoredKey& b) const {
  // The two overloads below compare characters alone, so a search by characters finds every key
  // that ties here, whatever its text.
  if (a.chars != b.chars) return charsBefore(a.chars, b.chars);
  return a.text < b.text;
}

bool KnowledgeBase::KeyOrder::operator()(const StoredKey& a, std::span<const text::Char> b) const {
  return charsBefore(a.chars, b);
}

bool KnowledgeBase::KeyOrder::operator()(std::span<const text::Char> a, const StoredKey& b) const {
  return charsBefore(a, b.chars);
}

double KnowledgeBase::Entry::decayedCount(Date now) const {
  double age = std::max(0.0, now.secondsSince(lastUsed));
  // Halves once per half-life: a count of 4 last used 60 days ago gives 4 * 2^-2 = 1.
  return count * std::exp2(-age / kHalfLife);
}

// Keys are taken as they stand in the snapshot, without folding them again, and loading does not
// mark the base dirty.
KnowledgeBase::KnowledgeBase(const Snapshot& snapshot) {
  for (const auto& [key, items] : snapshot.entries)
    entries_.try_emplace(StoredKey{text::chars(key), key}, items.begin(), items.end());
}

std::string KnowledgeBase::queryKey(std::string_view query) {
  std::string key;
  for (text::Char c : QueryText(query).chars) key += text::charText(c);
  return key;
}

KnowledgeBase::Snapshot KnowledgeBase::snapshot() const {
  std::lock_guard lock(mutex_);
  Snapshot snapshot;
  for (const auto& [key, picks] : entries_) snapshot.entries[key.text].insert(picks.begin(), picks.end());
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
  // Braced initialisers run left to right, so the characters are read from the key before it is
  // moved away.
  StoredKey stored{text::chars(key), std::move(key)};

  {
    std::lock_guard lock(mutex_);
    Picks& picks = entries_.try_emplace(std::move(stored)).first->second;
    auto entry = picks.try_emplace(itemID, Entry{0, now}).first;
    // A new entry starts at 0 and becomes 1. A count of 2 last used 30 days ago fades to 1 and is
    // stored as 2, with now as its new starting point.
    entry->second = Entry{entry->second.decayedCount(now) + 1, now};
    dirty_ = true;
    byItemCurrent_ = false;
    if (entries_.size() > kMaximumQueryKeys) pruneLocked();
  }
  // Called after the lock's scope ends: the mutex is not recursive, so a callback that takes a
  // snapshot() would otherwise deadlock.
  changed();
}

// Drops the keys whose latest pick is oldest. Needs the lock held and more than
// kQueryKeysKeptByPruning keys, or the unsigned subtraction below would wrap. With 4001 keys, 401
// go and 3600 stay, so the next pruning is some 400 new keys away.
void KnowledgeBase::pruneLocked() {
  struct KeyUse {
    Date latest;
    Entries::iterator key;
  };
  std::vector<KeyUse> uses;
  uses.reserve(entries_.size());
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    // A key without picks keeps this lowest date and is among the first to go.
    Date latest{std::numeric_limits<double>::lowest()};
    for (const auto& [id, entry] : it->second) latest = std::max(latest, entry.lastUsed);
    uses.push_back({latest, it});
  }
  std::size_t removed = uses.size() - kQueryKeysKeptByPruning;
  // Only a split is needed, not a full sort: the keys to remove end up in front, in no set order.
  // Erasing from a map leaves the other stored iterators valid.
  std::nth_element(uses.begin(), uses.begin() + removed, uses.end(),
                   [](const KeyUse& a, const KeyUse& b) { return a.latest < b.latest; });
  for (std::size_t i = 0; i < removed; ++i) entries_.erase(uses[i].key);
}

LearnedBoosts KnowledgeBase::boosts(std::string_view query, Date now) const {
  const std::string key = queryKey(query);
  if (key.empty()) return {};
  const std::vector<text::Char> typed = text::chars(key);

  LearnedBoosts sums;
  auto add = [&](const Picks& picks, double weight) {
    for (const auto& [id, entry] : picks) sums[id] += weight * entry.decayedCount(now);
  };
  {
    std::lock_guard lock(mutex_);
    // The keys the typed one begins with sort before it, shortest first, and the keys that
    // begin with it follow it: the related keys are read in the order of the whole map, so
    // every sum adds up as a pass over all keys would.
    for (std::size_t length = 0; length < typed.size(); ++length) {
      auto [from, to] = entries_.equal_range(std::span(typed).first(length));
      for (; from != to; ++from) add(from->second, kTypedMore);
    }
    for (auto it = entries_.lower_bound(std::span(typed));
         it != entries_.end() && text::hasPrefix(it->first.chars, typed); ++it) {
      add(it->second, it->first.chars.size() == typed.size() ? kSameQuery : kTypedLess);
    }
  }
  // Squeezes the sum below 1 with falling gains: one fresh pick of the same query gives about
  // 0.28, a sum of 3 about 0.63.
  for (auto& [id, sum] : sums) sum = 1 - std::exp(-sum / 3);
  return sums;
}

ItemUsage KnowledgeBase::usage(Date now) const {
  std::lock_guard lock(mutex_);
  ItemUsage sums;
  for (const auto& [key, picks] : entries_) {
    for (const auto& [id, entry] : picks) sums[id] += entry.decayedCount(now);
  }
  return sums;
}

double KnowledgeBase::usage(const std::string& itemID, Date now) const {
  std::lock_guard lock(mutex_);
  const EntriesByItem& byItem = entriesByItemLocked();
  auto found = byItem.find(itemID);
  double sum = 0;
  if (found != byItem.end()) {
    for (const Entry* entry : found->second) sum += entry->decayedCount(now);
  }
  return sum;
}

// Call with the lock held and use the result only under it. The index points into entries_, so
// whatever changes the picks must clear byItemCurrent_, or erased entries would still be read.
const KnowledgeBase::EntriesByItem& KnowledgeBase::entriesByItemLocked() const {
  if (!byItemCurrent_) {
    byItem_.clear();
    for (const auto& [key, picks] : entries_) {
      for (const auto& [id, entry] : picks) byItem_[id].push_back(&entry);
    }
    byItemCurrent_ = true;
  }
  return byItem_;
}

void KnowledgeBase::forget(const std::string& itemID) {
  {
    std::lock_guard lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end();) {
      it->second.erase(itemID);
      // A key left without picks is removed too; erase() returns the next position, as the old
      // iterator is no longer valid.
      it = it->second.empty() ? entries_.erase(it) : std::next(it);
    }
    dirty_ = true;
    byItemCurrent_ = false;
  }
  changed();
}

void KnowledgeBase::reset() {
  {
    std::lock_guard lock(mutex_);
    entries_.clear();
    dirty_ = true;
    byItemCurrent_ = false;
  }
  changed();
}

}  // namespace vesk
