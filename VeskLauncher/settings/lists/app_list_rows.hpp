#pragma once
// The rows of an application list inside a settings card: one row per bundle id of the
// list, in its order, then "Add App…", which lets the user pick desktop entries. The list
// arrives as a binding; picks are appended in the picker's order without adding an id
// already listed, and a remove button takes out every entry equal to its id. Names and
// icons are looked up again whenever the list changes. Main thread only; the card and the
// services outlive it.
#include <optional>
#include <string>
#include <vector>

#include <QObject>

#include "settings/kit/binding.hpp"

namespace vesk {

class AddRow;
class AppCatalog;
class AppListRow;
class FilePicker;
class IconTheme;
class SettingsCard;
class SymbolIcons;

struct AppListServices {
  AppCatalog& catalog;
  const IconTheme& icons;
  SymbolIcons& symbols;
  FilePicker& picker;
};

class AppListRows final : public QObject {
 public:
  // Becomes a child of `card` and fills it; nothing else should add rows to it.
  AppListRows(SettingsCard& card, Binding<std::vector<std::string>> bundleIDs, AppListServices services);

  // Shows the binding's list, rebuilding the rows only when it changed.
  void refresh();
  // The add action: asks the picker and appends the applications chosen.
  void add();

  const std::vector<AppListRow*>& rows() const { return rows_; }
  AddRow* addRow() const { return addRow_; }

 private:
  SettingsCard& card_;
  Binding<std::vector<std::string>> bundleIDs_;
  AppListServices services_;
  std::optional<std::vector<std::string>> shown_;  // nothing before the first refresh
  std::vector<AppListRow*> rows_;
  AddRow* addRow_ = nullptr;
};

}  // namespace vesk
