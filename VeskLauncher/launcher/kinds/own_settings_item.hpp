#pragma once
// The panel's own row that opens the application's Settings window, "Vesk Launcher
// Settings": listed with the desktop's settings panes, so that Settings can be reached from
// the panel on a desktop without a tray. A value; any thread.
#include "search/search_item.hpp"

namespace vesk::launcher {

SearchItem ownSettingsItem();
bool isOwnSettingsItem(const SearchItem& item);

}  // namespace vesk::launcher
