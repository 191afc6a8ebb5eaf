// Desktop settings panes: they open their settings address; the panel's own settings row
// opens the Settings window.
#include "launcher/kinds/all_kinds.hpp"
#include "launcher/kinds/kind_context.hpp"
#include "launcher/kinds/kind_parts.hpp"
#include "launcher/kinds/own_settings_item.hpp"

namespace vesk::launcher {

namespace {

// Takes two routes. The launcher's own row opens the Settings window through the panel; the other
// panes go through the inherited activate(), which hides the panel and has the desktop open the
// item, with open() supplying the address.
class SystemSettingHandler final : public KindHandler {
 public:
  std::string defaultSymbol() const override { return "gearshape"; }

  std::optional<std::string> label(const RankedResult&, const ItemDescriber&) const override { return "Setting"; }

  DetailContent detail(const SearchItem& item, const std::optional<std::filesystem::path>& iconDirectory,
                       const ItemDescriber& describer) const override {
    DetailContent content = basicDetail(item);
    content.hero = tileHero(item, iconDirectory, describer);
    // Replaces the item's own subtitle, so every pane that is not the launcher's reads "Desktop
    // Settings".
    content.subtitle = isOwnSettingsItem(item) ? "Vesk Launcher" : "Desktop Settings";
    return content;
  }

  void activate(const Row& row, int modifier, KindContext& context) const override {
    // The inherited version hides the panel itself, so hiding is repeated below only for the
    // launcher's own row.
    if (!isOwnSettingsItem(row.result.item)) return KindHandler::activate(row, modifier, context);
    context.panel().hide();
    context.panel().openPreferences();
  }

  void open(const SearchItem& item, ItemActions& desktop) const override {
    // The item from ownSettingsItem() has no argument and would open nothing here, which is why
    // activate() has to catch it earlier.
    if (item.argument) desktop.openURL(*item.argument);
  }

  std::vector<LauncherAction> actions(const Row& row, KindContext& context) const override {
    return performAndCopyTitle(row.result.item, "Open", context);
  }
};

}  // namespace

const KindHandler& systemSettingKind() {
  static const SystemSettingHandler handler;
  return handler;
}

}  // namespace vesk::launcher
