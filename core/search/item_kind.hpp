/*
 * Names the kinds of result and converts between a kind and its text form.
 */
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// What the launcher can show, in declaration order.
enum class ItemKind {
  application,
  systemSetting,
  folder,
  file,
  calculator,
  webSearch,
  systemCommand,
  workflow,
  snippet,
  clipboard,
  action,
};

// Must follow the enum's order: the table in item_kind.cpp is checked against this array and
// indexed by the enum's value.
inline constexpr std::array<ItemKind, 11> kAllItemKinds = {
    ItemKind::application, ItemKind::systemSetting, ItemKind::folder,        ItemKind::file,
    ItemKind::calculator,  ItemKind::webSearch,     ItemKind::systemCommand, ItemKind::workflow,
    ItemKind::snippet,     ItemKind::clipboard,     ItemKind::action,
};

std::string_view rawValue(ItemKind kind);
// Compares exactly, case included; other text gives nullopt.
std::optional<ItemKind> itemKindFromRawValue(std::string_view text);

}  // namespace vesk
