#pragma once
// One application of an application list: its icon, its name (the bundle id as tooltip)
// and a remove button named "Remove " + the name. Main thread only.
#include <string>

#include "platform/app_catalog.hpp"
#include "settings/lists/list_entry_row.hpp"
#include "settings/lists/settings_app_icon.hpp"

namespace vesk {

class IconTheme;

class AppListRow final : public ListEntryRow {
 public:
  AppListRow(const std::string& bundleID, const std::optional<CatalogApplication>& application, const IconTheme& icons,
             SymbolIcons& symbols, std::function<void()> remove, AppIconPlaceholder placeholder = {},
             QWidget* parent = nullptr);

  SettingsAppIcon* icon() const { return icon_; }
  TokenLabel* name() const { return label(); }

 private:
  AppListRow(const std::string& bundleID, const QString& name, SettingsAppIcon* icon, SymbolIcons& symbols,
             std::function<void()> remove, QWidget* parent);

  SettingsAppIcon* icon_ = nullptr;
};

}  // namespace vesk
