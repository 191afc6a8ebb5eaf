#pragma once
// One handler per result kind says everything the launcher does with a row of that kind: its
// label and detail pane, its default symbol, its action list, what Return, Tab and the Ctrl
// shortcuts do to it, and how the desktop opens it. kindHandler() is the one table of them.
// Handlers hold no state; main thread only.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "launcher/chrome/detail_content.hpp"
#include "launcher/chrome/launcher_action.hpp"
#include "launcher/rows/list_row.hpp"
#include "search/item_kind.hpp"
#include "search/ranked_result.hpp"

namespace vesk {
class ItemActions;
class ItemDescriber;
}  // namespace vesk

namespace vesk::launcher {

class KindContext;

// The Ctrl shortcuts whose meaning depends on the kind of the row they act on.
enum class KindKey {
  descend,     // Ctrl+Down while browsing folders
  preview,     // Ctrl+Y
  properties,  // Ctrl+I
  pin,         // Ctrl+P
  edit,        // Ctrl+E
  remove,      // Ctrl+Shift+Delete
  copy,        // Ctrl+C; rows whose kind does not answer copy their path, argument or title
};

class KindHandler {
 public:
  virtual ~KindHandler() = default;

  // The symbol of an item that brings neither a path nor a symbol of its own.
  virtual std::string defaultSymbol() const = 0;
  // The short text at the right of the row; nothing by default.
  virtual std::optional<std::string> label(const RankedResult& result, const ItemDescriber& describer) const;
  // The detail pane's content; by default the item's title and subtitle under its symbol.
  virtual DetailContent detail(const SearchItem& item, const std::optional<std::filesystem::path>& iconDirectory,
                               const ItemDescriber& describer) const;
  // Opens the item on the desktop; by default nothing.
  virtual void open(const SearchItem& item, ItemActions& desktop) const;
  // Return or a click on a valid row, after the launcher has learned the pick; `modifier` as
  // activationModifier() gives it (0 none, 1 Ctrl, 2 Alt, 3 Super, 4 Shift). By default the
  // panel hides and the desktop opens the item.
  virtual void activate(const Row& row, int modifier, KindContext& context) const;
  // The row's own entries of the action list; none by default.
  virtual std::vector<LauncherAction> actions(const Row& row, KindContext& context) const;
  // The text Tab puts in the field, nothing to leave it: by default the item's completion,
  // else its title outside a mode.
  virtual std::optional<std::string> completion(const SearchItem& item, KindContext& context) const;
  // True when the kind acted on the shortcut; by default it does not.
  virtual bool keyEquivalent(KindKey key, const SearchItem& item, KindContext& context) const;
};

const KindHandler& kindHandler(ItemKind kind);

}  // namespace vesk::launcher
