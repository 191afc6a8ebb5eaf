#pragma once
// The "MCP helper" row of the AI Agents pane: the helper's path, shortened in the middle when
// the row is narrow, and an orange warning beside it while no runnable helper is there.
// Main thread only; the symbols outlive the row.
#include "ui/settings_form.hpp"

namespace vesk {

class SelectableLabel;
class SymbolIcons;
class SymbolView;

class HelperRow final : public SettingsRow {
 public:
  HelperRow(const QString& helperPath, SymbolIcons& symbols, QWidget* parent = nullptr);

  void setHelperPresent(bool present);
  SelectableLabel* path() const { return path_; }
  SymbolView* warning() const { return warning_; }

 private:
  SelectableLabel* path_ = nullptr;
  SymbolView* warning_ = nullptr;
};

}  // namespace vesk
