/*
 * Builds the small values and action entries that kind handlers combine into their detail panes
 * and action lists. The detail helpers are layered: symbolOr() settles the symbol, basicDetail()
 * wraps it with the item's texts, and a handler may then replace the hero, for instance with
 * tileHero(). The entries of performAndCopyTitle() capture copies of the item's id and title, so
 * they do not depend on the item staying alive.
 */
#include "launcher/kinds/kind_parts.hpp"

#include "launcher/describer/item_describer.hpp"
#include "launcher/kinds/kind_context.hpp"

namespace vesk::launcher {

namespace {

constexpr int kCommand = 1;
constexpr int kOption = 2;

constexpr double kTileSize = 192;

}  // namespace

// Super (3) and Shift (4) answer false, so kinds that test only this treat them like plain Return.
bool isAlternative(int modifier) { return modifier == kCommand || modifier == kOption; }

std::string enterKey() { return keyText(KeyCode::returnKey); }

std::string removeKey() { return keyText(KeyCode::forwardDelete, M::command | M::shift); }

std::string symbolOr(const SearchItem& item, const std::string& fallback) {
  return item.symbolName ? *item.symbolName : fallback;
}

DetailContent basicDetail(const SearchItem& item, const std::string& fallbackSymbol) {
  return DetailContent{item.id, hero::Symbol{symbolOr(item, fallbackSymbol)}, item.title, item.subtitle, {}};
}

hero::Tile tileHero(const SearchItem& item, const std::optional<std::filesystem::path>& iconDirectory,
                    const ItemDescriber& describer) {
  return hero::Tile{describer.icons().icon(item, kTileSize, iconDirectory)};
}

std::vector<LauncherAction> performAndCopyTitle(const SearchItem& item, const std::string& performTitle,
                                                KindContext& context) {
  std::vector<LauncherAction> entries;
  // Goes back through the panel by id instead of acting on the item here, so one entry serves
  // kinds that perform their rows differently.
  entries.push_back(context.action(performTitle, "arrow.up.forward.app", enterKey(), false,
                                   [id = item.id](KindContext& launcher) { launcher.panel().activate(id); }));
  entries.push_back(
      context.action("Copy Title", "textformat", std::nullopt, true,
                     [title = item.title](KindContext& launcher) { launcher.clipboard().copyPlainText(title); }));
  return entries;
}

}  // namespace vesk::launcher
