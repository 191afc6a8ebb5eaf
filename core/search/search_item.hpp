#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "search/item_kind.hpp"

namespace vesk {

// One row the launcher can list. Ids start with a marker of their source ("cmd:", "web:",
// "mode:", "info:", "wf:", "snip:", "clip:", "calc") and stay the same across launches.
struct SearchItem {
  std::string id;
  std::string title;
  std::string subtitle;
  ItemKind kind = ItemKind::action;
  std::optional<std::string> path;
  std::optional<std::string> argument;
  std::vector<std::string> keywords;
  std::optional<std::string> autocomplete;
  std::optional<std::string> symbolName;
  bool isValid = true;

  bool operator==(const SearchItem&) const = default;
};

std::size_t hashValue(const SearchItem& item);

}  // namespace vesk

template <>
struct std::hash<vesk::SearchItem> {
  std::size_t operator()(const vesk::SearchItem& item) const { return vesk::hashValue(item); }
};
