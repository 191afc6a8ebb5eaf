#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "content/clipboard_kind.hpp"
#include "foundation/date.hpp"

namespace vesk {

// One entry of the clipboard history, as kept in clipboard.json.
struct ClipboardItem {
  std::string id;  // kept when the same text is copied again
  ClipboardKind kind = ClipboardKind::text;
  std::string text;                      // for images, a short description
  std::optional<std::string> imageFile;  // file name in the data folder's Clipboard/ folder
  std::optional<std::string> sourceApp;
  std::optional<std::string> sourceBundleID;
  Date date;
  bool pinned = false;

  bool operator==(const ClipboardItem&) const = default;

  // The id of the entry's launcher row: "clip:" + id.
  std::string searchID() const;
  // The first non-empty line, without surrounding spaces and tabs: the row's title.
  std::string firstLine() const;
};

std::size_t hashValue(const ClipboardItem& item);

// Every key is required when reading; the optional texts are written only when set.
void to_json(nlohmann::json& j, const ClipboardItem& item);
void from_json(const nlohmann::json& j, ClipboardItem& item);

}  // namespace vesk

template <>
struct std::hash<vesk::ClipboardItem> {
  std::size_t operator()(const vesk::ClipboardItem& item) const { return vesk::hashValue(item); }
};
