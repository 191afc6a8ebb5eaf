#include "search/item_kind.hpp"

namespace vesk {

std::string_view rawValue(ItemKind kind) {
  switch (kind) {
    case ItemKind::application: return "application";
    case ItemKind::systemSetting: return "systemSetting";
    case ItemKind::folder: return "folder";
    case ItemKind::file: return "file";
    case ItemKind::calculator: return "calculator";
    case ItemKind::webSearch: return "webSearch";
    case ItemKind::systemCommand: return "systemCommand";
    case ItemKind::workflow: return "workflow";
    case ItemKind::snippet: return "snippet";
    case ItemKind::clipboard: return "clipboard";
    case ItemKind::action: return "action";
  }
  return {};
}

std::optional<ItemKind> itemKindFromRawValue(std::string_view text) {
  for (ItemKind kind : kAllItemKinds) {
    if (rawValue(kind) == text) return kind;
  }
  return std::nullopt;
}

}  // namespace vesk
