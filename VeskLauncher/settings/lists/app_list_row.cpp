/*
 * Assembles an application's list row on top of ListEntryRow. One constructor derives the name and
 * creates the icon from the catalogue entry, then delegates to the other, which hands both to the
 * base class.
 */
#include "settings/lists/app_list_row.hpp"

#include "settings/lists/app_display_name.hpp"
#include "settings/lists/settings_app_icon.hpp"
#include "ui/token_label.hpp"

namespace vesk {

AppListRow::AppListRow(const std::string& bundleID, const std::optional<CatalogApplication>& application,
                       const IconTheme& icons, SymbolIcons& symbols, std::function<void()> remove,
                       AppIconPlaceholder placeholder, QWidget* parent)
    : AppListRow(bundleID, QString::fromStdString(appDisplayName(bundleID, application)),
                 new SettingsAppIcon(application, icons, symbols, std::move(placeholder)), symbols, std::move(remove),
                 parent) {}

// Takes the icon ready-made because it is needed twice, by the base class and then for icon_.
AppListRow::AppListRow(const std::string& bundleID, const QString& name, SettingsAppIcon* icon, SymbolIcons& symbols,
                       std::function<void()> remove, QWidget* parent)
    : ListEntryRow(icon, name, "Remove " + name, symbols, std::move(remove), parent), icon_(icon) {
  setObjectName("appListRow");
  // Keeps the exact id within reach when the label shows a name.
  label()->setToolTip(QString::fromStdString(bundleID));
}

}  // namespace vesk
