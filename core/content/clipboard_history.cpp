#include "content/clipboard_history.hpp"

#include <algorithm>

#include <unicode/normalizer2.h>
#include <unicode/stringpiece.h>

#include "foundation/json_read.hpp"
#include "foundation/text.hpp"

namespace vesk {

namespace {

// True when `a` belongs before `b`: pinned before unpinned, then newer before older.
bool comesBefore(const ClipboardItem& a, const ClipboardItem& b) {
  if (a.pinned != b.pinned) return a.pinned;
  return a.date > b.date;
}

constexpr double kSecondsPerDay = 24 * 3600;

// Moves the entries for which `isRemoved` holds out of `items`, in list order; the rest
// close up in place.
template <class Predicate>
std::vector<ClipboardItem> extract(std::vector<ClipboardItem>& items, Predicate isRemoved) {
  std::vector<ClipboardItem> removed;
  auto kept = items.begin();
  for (auto entry = items.begin(); entry != items.end(); ++entry) {
    if (isRemoved(*entry)) {
      removed.push_back(std::move(*entry));
    } else {
      if (kept != entry) *kept = std::move(*entry);
      ++kept;
    }
  }
  items.erase(kept, items.end());
  return removed;
}

// Tells which texts are canonically equivalent to one given text. The given text is
// normalised once; a candidate already in NFC (the usual case) is compared as it is.
class CanonicalMatch {
 public:
  explicit CanonicalMatch(std::string_view text) : text_(text), normalized_(text::nfc(text)) {}

  bool matches(std::string_view candidate) const {
    if (candidate == text_ || candidate == normalized_) return true;
    // Bytes below 0xCC spell only code points below U+0300, and any text of those is in NFC.
    if (std::all_of(candidate.begin(), candidate.end(), [](char c) { return static_cast<unsigned char>(c) < 0xCC; })) {
      return false;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_SUCCESS(status)) {
      const icu::StringPiece bytes(candidate.data(), static_cast<int32_t>(candidate.size()));
      const bool isNormalized = nfc->isNormalizedUTF8(bytes, status);
      if (U_SUCCESS(status) && isNormalized) return false;
    }
    return text::nfc(candidate) == normalized_;
  }

 private:
  std::string_view text_;
  std::string normalized_;
};

}  // namespace

ClipboardHistory::ClipboardHistory(std::vector<ClipboardItem> list) : items(std::move(list)) { sort(); }

void ClipboardHistory::sort() { std::stable_sort(items.begin(), items.end(), comesBefore); }

std::vector<ClipboardItem> ClipboardHistory::add(ClipboardItem item, std::int64_t maxItems) {
  if (item.kind != ClipboardKind::image) {
    const CanonicalMatch sameText(item.text);
    auto same = std::find_if(items.begin(), items.end(), [&](const ClipboardItem& entry) {
      return entry.kind != ClipboardKind::image && sameText.matches(entry.text);
    });
    if (same != items.end()) {
      item.pinned = same->pinned;
      item.id = std::move(same->id);
      items.erase(same);
    }
  }
  // Same result as putting the item first and sorting: it lands before every entry that does
  // not strictly precede it. On a sorted list that place is found without sorting again.
  if (std::is_sorted(items.begin(), items.end(), comesBefore)) {
    auto place = std::partition_point(items.begin(), items.end(),
                                      [&](const ClipboardItem& entry) { return comesBefore(entry, item); });
    items.insert(place, std::move(item));
  } else {
    items.insert(items.begin(), std::move(item));
    sort();
  }
  return trim(maxItems);
}

std::vector<ClipboardItem> ClipboardHistory::trim(std::int64_t maxItems) {
  std::int64_t unpinned = 0;
  return extract(items, [&](const ClipboardItem& entry) { return !entry.pinned && ++unpinned > maxItems; });
}

std::vector<ClipboardItem> ClipboardHistory::prune(const ClipboardSettings& settings, Date now) {
  const Date cutoff = now.adding(static_cast<double>(settings.retentionDays) * -kSecondsPerDay);
  // Exactly the expired entries go, by position: an entry that merely shares an id with an
  // expired one (possible in a hand-edited file) stays.
  auto removed = extract(items, [&](const ClipboardItem& entry) {
    return entry.date < cutoff && !(entry.pinned && settings.keepPinnedForever);
  });
  auto trimmed = trim(settings.maxItems);
  removed.insert(removed.end(), std::make_move_iterator(trimmed.begin()), std::make_move_iterator(trimmed.end()));
  return removed;
}

void ClipboardHistory::setPinned(std::string_view id, bool pinned) {
  auto entry = std::find_if(items.begin(), items.end(), [&](const ClipboardItem& e) { return e.id == id; });
  if (entry == items.end()) return;
  entry->pinned = pinned;
  sort();
}

std::optional<ClipboardItem> ClipboardHistory::remove(std::string_view id) {
  auto entry = std::find_if(items.begin(), items.end(), [&](const ClipboardItem& e) { return e.id == id; });
  if (entry == items.end()) return std::nullopt;
  ClipboardItem removed = std::move(*entry);
  items.erase(entry);
  return removed;
}

std::vector<ClipboardItem> ClipboardHistory::clear(bool keepingPinned) {
  return extract(items, [&](const ClipboardItem& entry) { return !(keepingPinned && entry.pinned); });
}

std::optional<ClipboardItem> ClipboardHistory::item(std::string_view id) const {
  auto entry = std::find_if(items.begin(), items.end(), [&](const ClipboardItem& e) { return e.id == id; });
  if (entry == items.end()) return std::nullopt;
  return *entry;
}

void to_json(nlohmann::json& j, const ClipboardHistory& history) { j = nlohmann::json{{"items", history.items}}; }

void from_json(const nlohmann::json& j, ClipboardHistory& history) {
  requireObject(j, "the clipboard history");
  // Assigned, not constructed, so that the stored order stays as it is.
  history.items = readRequiredList<ClipboardItem>(j, "items");
}

}  // namespace vesk
