#pragma once
// The rows of an application list inside a settings card: one row per bundle id of the
// list, in its order, then "Add App…", which lets the user pick desktop entries. The list
// arrives as a binding; picks are appended in the picker's order without adding an id
// already listed. A remove button takes out every entry equal to its id, or, in the
// snippets' style, only the entry at its row's position while that still holds its id.
// Names and icons are looked up again whenever the list changes. Main thread only; the card
// and the services outlive it.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <QObject>

#include "settings/lists/settings_app_icon.hpp"
#include "ui/binding.hpp"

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

struct AppListStyle {
  bool bundleIDLine = false;       // the id under the name, not only as its tooltip
  bool removeAtPosition = false;   // a row removes its own entry, never an equal one elsewhere
  AppIconPlaceholder placeholder;  // for an application that is not installed
};

class AppListRows final : public QObject {
 public:
  // Becomes a child of `card` and fills it; nothing else should add rows to it.
  AppListRows(SettingsCard& card, Binding<std::vector<std::string>> bundleIDs, AppListServices services,
              AppListStyle style = {});

  // Shows the binding's list, rebuilding the rows only when it changed.
  void refresh();
  // The add action: asks the picker and appends the applications chosen.
  void add();
  // A row's remove button: `id` drawn at `position`.
  void remove(std::size_t position, const std::string& id);

  const std::vector<AppListRow*>& rows() const { return rows_; }
  AddRow* addRow() const { return addRow_; }

 private:
  SettingsCard& card_;
  Binding<std::vector<std::string>> bundleIDs_;
  AppListServices services_;
  AppListStyle style_;
  std::optional<std::vector<std::string>> shown_;  // nothing before the first refresh
  std::vector<AppListRow*> rows_;
  AddRow* addRow_ = nullptr;
};

}  // namespace vesk
