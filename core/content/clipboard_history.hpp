#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/clipboard_item.hpp"
#include "content/clipboard_settings.hpp"
#include "foundation/date.hpp"

namespace vesk {

// The recorded clipboard entries: pinned first, then newest first; a re-copied text moves
// to the top instead of appearing twice. Operations that take entries out return them, so
// that the owner can delete the image files of image entries; the history touches no files.
struct ClipboardHistory {
  std::vector<ClipboardItem> items;

  ClipboardHistory() = default;
  // Sorts the given items.
  explicit ClipboardHistory(std::vector<ClipboardItem> items);

  bool operator==(const ClipboardHistory&) const = default;

  // Records a copy and returns the entries that no longer fit under `maxItems`. A text equal
  // (canonically) to an earlier text entry replaces it, keeping its id and pinned flag.
  std::vector<ClipboardItem> add(ClipboardItem item, std::int64_t maxItems);
  // Keeps the first `maxItems` unpinned entries and every pinned one; returns the rest.
  std::vector<ClipboardItem> trim(std::int64_t maxItems);
  // Removes the entries older than the retention period (pinned ones only when they are not
  // kept forever), then trims; returns the expired entries followed by the trimmed ones.
  std::vector<ClipboardItem> prune(const ClipboardSettings& settings, Date now);
  // Changes the flag of the first entry with the id and sorts; nothing when there is none.
  void setPinned(std::string_view id, bool pinned);
  std::optional<ClipboardItem> remove(std::string_view id);
  // Removes every entry, or every unpinned one; returns them in list order.
  std::vector<ClipboardItem> clear(bool keepingPinned);
  std::optional<ClipboardItem> item(std::string_view id) const;
  // Stable: entries with the same pinned flag and date keep their order.
  void sort();
};

// {"items": [...]}. Reading keeps the stored order; the key is required.
void to_json(nlohmann::json& j, const ClipboardHistory& history);
void from_json(const nlohmann::json& j, ClipboardHistory& history);

}  // namespace vesk
