#include "search/item_kind.hpp"

#include "search/item_kind_traits.hpp"

namespace vesk {

namespace {

// What core knows of each kind, in declaration order: its stored name, the bonus its results
// get over equally good matches of other kinds, and whether picking one teaches the ranking
// (a calculation or a web search is typed anew each time, so it learns nothing).
struct KindInfo {
  ItemKind kind;
  std::string_view rawValue;
  double rankingBonus;
  bool learnsFromPicks;
};

constexpr std::array<KindInfo, 11> kKindInfo = {{
    {ItemKind::application, "application", 0.08, true},
    {ItemKind::systemSetting, "systemSetting", 0.05, true},
    {ItemKind::folder, "folder", 0.02, true},
    {ItemKind::file, "file", 0, true},
    {ItemKind::calculator, "calculator", 0, false},
    {ItemKind::webSearch, "webSearch", 0, false},
    {ItemKind::systemCommand, "systemCommand", 0.05, true},
    {ItemKind::workflow, "workflow", 0.05, true},
    {ItemKind::snippet, "snippet", 0.03, true},
    {ItemKind::clipboard, "clipboard", 0, true},
    {ItemKind::action, "action", 0, true},
}};

static_assert(
    [] {
      for (std::size_t i = 0; i < kKindInfo.size(); ++i)
        if (kKindInfo[i].kind != kAllItemKinds[i]) return false;
      return kKindInfo.size() == kAllItemKinds.size();
    }(),
    "kKindInfo lists every kind once, in declaration order");

const KindInfo& infoOf(ItemKind kind) { return kKindInfo[static_cast<std::size_t>(kind)]; }

}  // namespace

std::string_view rawValue(ItemKind kind) { return infoOf(kind).rawValue; }

std::optional<ItemKind> itemKindFromRawValue(std::string_view text) {
  for (const auto& info : kKindInfo) {
    if (info.rawValue == text) return info.kind;
  }
  return std::nullopt;
}

double rankingBonus(ItemKind kind) { return infoOf(kind).rankingBonus; }
bool learnsFromPicks(ItemKind kind) { return infoOf(kind).learnsFromPicks; }

}  // namespace vesk
