#pragma once
// The row of the Keyboard access group: a green "Ready" while the application may watch and
// post keys, which an X11 session allows without a permission, else an orange warning saying
// that an X11 session is needed (nothing on the desktop grants it otherwise, so there is
// nothing to press). The row
// follows the model's cached permission state, which the application refreshes on its own.
// Main thread only.
#include "ui/settings_form.hpp"

namespace vesk {

class SymbolIcons;
class SymbolView;
class TokenLabel;

class PermissionRow final : public SettingsRow {
 public:
  PermissionRow(SymbolIcons& symbols, QWidget* parent = nullptr);

  void setTrusted(bool trusted);

  QWidget* grantedStatus() const { return granted_; }
  SymbolView* warning() const { return warning_; }
  TokenLabel* notGrantedText() const { return notGrantedText_; }

 private:
  QWidget* granted_ = nullptr;
  QWidget* notGranted_ = nullptr;
  SymbolView* warning_ = nullptr;
  TokenLabel* notGrantedText_ = nullptr;
};

}  // namespace vesk
