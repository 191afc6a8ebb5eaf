#pragma once
// The Accessibility row of the Permissions group: a green "Granted" while the application
// may watch and post keys, else an orange warning with "Grant Access…", which asks the
// desktop for the permission and opens its settings page. The row follows the model's
// cached permission state, which the application refreshes on its own. Main thread only.
#include "settings/kit/settings_row.hpp"

namespace vesk {

class AccessibilityPermission;
class ControlButton;
class SymbolIcons;
class SymbolView;

class PermissionRow final : public SettingsRow {
 public:
  PermissionRow(AccessibilityPermission& permission, SymbolIcons& symbols, QWidget* parent = nullptr);

  void setTrusted(bool trusted);

  QWidget* grantedStatus() const { return granted_; }
  SymbolView* warning() const { return warning_; }
  ControlButton* grantButton() const { return grant_; }

 private:
  QWidget* granted_ = nullptr;
  QWidget* notGranted_ = nullptr;
  SymbolView* warning_ = nullptr;
  ControlButton* grant_ = nullptr;
};

}  // namespace vesk
