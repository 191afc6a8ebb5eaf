/*
 * Builds the launcher's own settings row and recognises it again by its fixed id, which is why
 * both functions share one constant.
 */
#include "launcher/kinds/own_settings_item.hpp"

namespace vesk::launcher {

namespace {
constexpr const char* kID = "settings:vesk-launcher";
}

SearchItem ownSettingsItem() {
  return SearchItem{
      .id = kID,
      .title = "Vesk Launcher Settings",
      .subtitle = "Vesk Launcher",
      .kind = ItemKind::systemSetting,
      .keywords = {"preferences", "settings", "configure", "shortcut"},
      .symbolName = "gearshape",
  };
}

// The kind must match too: an item of another kind with the same id is not this row.
bool isOwnSettingsItem(const SearchItem& item) { return item.kind == ItemKind::systemSetting && item.id == kID; }

}  // namespace vesk::launcher
