// Web searches: they open their search address in the browser.
#include "launcher/kinds/all_kinds.hpp"
#include "launcher/kinds/kind_context.hpp"
#include "launcher/kinds/kind_parts.hpp"

namespace vesk::launcher {

namespace {

// Leaves activate() inherited: the panel hides and the desktop opens the item, whatever the
// modifier. The item's argument is the search address, and the detail pane, open() and the "Copy
// URL" entry all read it from there.
class WebSearchHandler final : public KindHandler {
 public:
  std::string defaultSymbol() const override { return "magnifyingglass"; }

  std::optional<std::string> label(const RankedResult&, const ItemDescriber&) const override { return "Web"; }

  DetailContent detail(const SearchItem& item, const std::optional<std::filesystem::path>&,
                       const ItemDescriber&) const override {
    DetailContent content = basicDetail(item);
    // Overrides the symbol basicDetail() chose, so the pane shows the globe even for an item that
    // brings its own symbol.
    content.hero = hero::Symbol{"globe"};
    content.subtitle = "Web search";
    if (item.argument) content.metadata.push_back({"URL", *item.argument});
    return content;
  }

  void open(const SearchItem& item, ItemActions& desktop) const override {
    // Without an address nothing is opened.
    if (item.argument) desktop.openURL(*item.argument);
  }

  std::vector<LauncherAction> actions(const Row& row, KindContext& context) const override {
    const SearchItem& item = row.result.item;
    std::vector<LauncherAction> entries;
    // `item` is a reference into the row, but capturing it by value copies the whole item, so the
    // closure does not depend on the row.
    entries.push_back(context.action("Search", "magnifyingglass", enterKey(), true,
                                     [item](KindContext& launcher) { launcher.desktop().openItem(item); }));
    // An item without an address lists "Search" alone; the check also guards the dereference in
    // the capture below.
    if (item.argument)
      entries.push_back(
          context.action("Copy URL", "link", keyText(KeyCode::c, M::command), true,
                         [url = *item.argument](KindContext& launcher) { launcher.clipboard().copyPlainText(url); }));
    return entries;
  }
};

}  // namespace

const KindHandler& webSearchKind() {
  static const WebSearchHandler handler;
  return handler;
}

}  // namespace vesk::launcher
