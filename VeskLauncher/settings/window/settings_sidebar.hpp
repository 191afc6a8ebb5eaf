#pragma once
// The left column of the settings window: a filter field, one row per section that the
// filter lets through ("No Results" when none), and a footer with the logo, the
// application's name and the launcher shortcut. The selected section and the filter belong
// to the window and arrive as bindings; badges and the shortcut follow the model. Main
// thread only.
#include <map>
#include <string>

#include <QWidget>

#include "model/app_model.hpp"
#include "settings/window/preferences_section.hpp"
#include "ui/binding.hpp"

class QLineEdit;

namespace vesk {

class SidebarNavRow;
class SymbolButton;
class SymbolIcons;
class TokenLabel;

struct SidebarBindings {
  Binding<PreferencesSection> section;
  Binding<std::string> filter;
};

class SettingsSidebar final : public QWidget {
 public:
  static constexpr int kWidth = 228;

  SettingsSidebar(AppModel& model, SidebarBindings bindings, SymbolIcons& symbols, QWidget* parent = nullptr);

  // Shows the bindings' and the model's current values.
  void refresh();

  QLineEdit* filterField() const { return filterField_; }
  SymbolButton* clearButton() const { return clear_; }
  SidebarNavRow* row(PreferencesSection section) const { return rows_.at(section); }
  TokenLabel* noResults() const { return noResults_; }
  TokenLabel* shortcutChip() const { return chip_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QWidget* makeFilterRow(SymbolIcons& symbols);
  QWidget* makeFooter();
  void setFilter(const std::string& text);
  void applyFieldColours();

  AppModel& model_;
  SidebarBindings bindings_;
  QLineEdit* filterField_ = nullptr;
  SymbolButton* clear_ = nullptr;
  std::map<PreferencesSection, SidebarNavRow*> rows_;
  TokenLabel* noResults_ = nullptr;
  TokenLabel* chip_ = nullptr;
};

}  // namespace vesk
