// Applications: desktop entries that start; their rows act as any path's, and Ctrl or Alt
// shows the entry's file instead.
#include "launcher/describer/item_describer.hpp"
#include "launcher/kinds/all_kinds.hpp"
#include "launcher/kinds/kind_context.hpp"
#include "launcher/kinds/kind_parts.hpp"
#include "launcher/kinds/path_items.hpp"

namespace vesk::launcher {

namespace {

class ApplicationHandler final : public KindHandler {
 public:
  std::string defaultSymbol() const override { return "app"; }

  std::optional<std::string> label(const RankedResult& result, const ItemDescriber&) const override {
    // Any positive boost from earlier picks changes the label; zero keeps "App".
    return result.learnedBoost > 0 ? "Learned" : "App";
  }

  DetailContent detail(const SearchItem& item, const std::optional<std::filesystem::path>& iconDirectory,
                       const ItemDescriber& describer) const override {
    DetailContent content = basicDetail(item);
    content.hero = tileHero(item, iconDirectory, describer);
    content.subtitle = "Application";
    if (item.path) content.metadata.push_back({"Location", shortenedParent(*item.path)});
    // Counted by item id, not by path. An application never picked gets no row, and three picks
    // show as "3×".
    if (auto picked = describer.model().engine().useCount(item.id); picked >= 1)
      content.metadata.push_back({"Picked", std::to_string(picked) + "\u00D7"});
    return content;
  }

  // Also reached from ItemActions::openItem, so the missing path has to be caught here as well as
  // in activate().
  void open(const SearchItem& item, ItemActions& desktop) const override {
    if (item.path) desktop.openApplication(*item.path);
  }

  // The panel hides before anything else, even when the item has no path. In that case the
  // modifier is ignored and open() does nothing.
  void activate(const Row& row, int modifier, KindContext& context) const override {
    const SearchItem& item = row.result.item;
    context.panel().hide();
    if (isAlternative(modifier) && item.path) return context.reveal(*item.path);
    open(item, context.desktop());
  }

  std::vector<LauncherAction> actions(const Row& row, KindContext& context) const override {
    return pathActions(row.result.item, context);
  }

  // An application completes to its name in any mode.
  std::optional<std::string> completion(const SearchItem& item, KindContext&) const override {
    // Unlike the base version this never asks for the panel's mode and always returns a text,
    // falling back to the title when the item brings no completion of its own.
    return item.autocomplete ? item.autocomplete : item.title;
  }

  bool keyEquivalent(KindKey key, const SearchItem& item, KindContext& context) const override {
    return pathKeyEquivalent(key, item, context);
  }
};

}  // namespace

const KindHandler& applicationKind() {
  static const ApplicationHandler handler;
  return handler;
}

}  // namespace vesk::launcher
