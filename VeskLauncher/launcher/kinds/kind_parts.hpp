#pragma once
// Pieces several result kinds share: how a held modifier reads, the detail pane's basic
// content and tile, and the "Open" or "Run" and "Copy Title" entries of an action list.
// Main thread only.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "foundation/key_combo.hpp"
#include "launcher/chrome/detail_content.hpp"
#include "launcher/chrome/launcher_action.hpp"
#include "search/search_item.hpp"

namespace vesk {
class ItemDescriber;
}  // namespace vesk

namespace vesk::launcher {

class KindContext;

using M = KeyCombo::Modifiers;

// Ctrl and Alt ask for a kind's other way of performing a row (reveal, copy, insert).
bool isAlternative(int modifier);
// "Enter", as action lists show the key.
std::string enterKey();
// "Ctrl+Shift+Delete": the key that moves a file to the Trash or deletes a history entry.
std::string removeKey();

// The item's own symbol, else `fallback`.
std::string symbolOr(const SearchItem& item, const std::string& fallback);
// What every kind's detail starts from: the item's id, title and subtitle under its symbol,
// or under `fallbackSymbol` when it has none.
DetailContent basicDetail(const SearchItem& item, const std::string& fallbackSymbol = "circle");
// The item's icon as the detail pane's tile: its file's icon, else its symbol.
hero::Tile tileHero(const SearchItem& item, const std::optional<std::filesystem::path>& iconDirectory,
                    const ItemDescriber& describer);

// `performTitle` ("Open", "Run") performs the row as Return does; "Copy Title" copies its title.
std::vector<LauncherAction> performAndCopyTitle(const SearchItem& item, const std::string& performTitle,
                                                KindContext& context);

}  // namespace vesk::launcher
