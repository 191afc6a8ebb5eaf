#pragma once
// One application of an application list: its icon, its name (the bundle id as tooltip)
// and a remove button named "Remove " + the name. Main thread only.
#include <functional>
#include <string>

#include <QWidget>

#include "platform/app_catalog.hpp"

namespace vesk {

class IconTheme;
class RemoveButton;
class SettingsAppIcon;
class SymbolIcons;
class TokenLabel;

class AppListRow final : public QWidget {
 public:
  AppListRow(const std::string& bundleID, const std::optional<CatalogApplication>& application, const IconTheme& icons,
             SymbolIcons& symbols, std::function<void()> remove, QWidget* parent = nullptr);

  SettingsAppIcon* icon() const { return icon_; }
  TokenLabel* name() const { return name_; }
  RemoveButton* removeButton() const { return remove_; }

 private:
  SettingsAppIcon* icon_ = nullptr;
  TokenLabel* name_ = nullptr;
  RemoveButton* remove_ = nullptr;
};

}  // namespace vesk
