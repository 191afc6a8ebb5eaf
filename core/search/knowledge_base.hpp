#pragma once
// What the launcher learned from the user's picks: per folded query text and item id a use
// count that halves every 30 days. Read on every keystroke (boosts) and written on every
// pick, from any thread; one lock guards the state. Keys are kept in the order of their
// characters, so a keystroke reads only the keys related to what was typed.
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/date.hpp"
#include "foundation/text.hpp"

namespace vesk {

// Item id -> learned boost, from 0 up to (not including) 1.
using LearnedBoosts = std::unordered_map<std::string, double>;
// Item id -> decayed use count.
using ItemUsage = std::unordered_map<std::string, double>;

class KnowledgeBase {
 public:
  static constexpr double kHalfLife = 2'592'000;  // seconds: 30 days
  static constexpr std::size_t kMaximumQueryKeys = 4000;
  static constexpr std::size_t kQueryKeysKeptByPruning = 3600;

  struct Entry {
    double count = 0;  // the decayed count as of lastUsed
    Date lastUsed;

    // The count faded to `now`; a lastUsed after `now` counts in full.
    double decayedCount(Date now) const;
    bool operator==(const Entry&) const = default;
  };

  // The content of knowledge.json: query key -> item id -> entry.
  struct Snapshot {
    std::map<std::string, std::map<std::string, Entry>> entries;
    bool operator==(const Snapshot&) const = default;
  };

  explicit KnowledgeBase(const Snapshot& snapshot = {});
  KnowledgeBase(const KnowledgeBase&) = delete;
  KnowledgeBase& operator=(const KnowledgeBase&) = delete;

  // The key a query is learned under: trimmed, every character folded, inner spaces kept.
  static std::string queryKey(std::string_view query);

  Snapshot snapshot() const;
  bool isDirty() const;
  void markSaved();
  // Called after each change that leaves the base dirty (a pick, a forget, a reset), on the
  // thread that made it, outside the base's lock; for whoever saves it. Set before use.
  void setOnChange(std::function<void()> changed) { changed_ = std::move(changed); }

  // Notes that `itemID` was picked for `query` at `now`. A blank query is ignored.
  void record(std::string_view query, const std::string& itemID, Date now);
  // The learned boost of every item picked under the typed query, or a query it begins
  // with or that begins with it. Looks up the keys the typed one begins with and the range
  // of keys that begin with it, never the others.
  LearnedBoosts boosts(std::string_view query, Date now) const;
  // Every item's decayed counts summed over all queries.
  ItemUsage usage(Date now) const;
  // One item's decayed counts summed over all queries, as usage(now) has it (0 when never
  // picked). Reads only that item's picks: the detail pane asks on every keystroke.
  double usage(const std::string& itemID, Date now) const;
  void forget(const std::string& itemID);
  void reset();

 private:
  // A stored key in the order of its characters, ties (texts with the same characters, as
  // a composed and a decomposed accent) by its text: the keys that begin with some
  // characters lie side by side.
  struct StoredKey {
    std::vector<text::Char> chars;
    std::string text;
  };
  struct KeyOrder {
    using is_transparent = void;
    bool operator()(const StoredKey& a, const StoredKey& b) const;
    bool operator()(const StoredKey& a, std::span<const text::Char> b) const;
    bool operator()(std::span<const text::Char> a, const StoredKey& b) const;
  };
  using Picks = std::unordered_map<std::string, Entry>;  // item id -> entry
  using Entries = std::map<StoredKey, Picks, KeyOrder>;

  // Item id -> its entries in the order of their keys, so that one item's counts add up as
  // usage() adds them. Built on the first read after a change.
  using EntriesByItem = std::unordered_map<std::string, std::vector<const Entry*>>;

  void pruneLocked();
  const EntriesByItem& entriesByItemLocked() const;

  void changed() const {
    if (changed_) changed_();
  }

  std::function<void()> changed_;
  mutable std::mutex mutex_;
  Entries entries_;
  bool dirty_ = false;
  mutable EntriesByItem byItem_;
  mutable bool byItemCurrent_ = false;  // byItem_ follows entries_
};

void to_json(nlohmann::json& j, const KnowledgeBase::Entry& entry);
void from_json(const nlohmann::json& j, KnowledgeBase::Entry& entry);
void to_json(nlohmann::json& j, const KnowledgeBase::Snapshot& snapshot);
void from_json(const nlohmann::json& j, KnowledgeBase::Snapshot& snapshot);

}  // namespace vesk
