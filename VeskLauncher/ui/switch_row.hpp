#pragma once
// A settings row whose control is a VeskSwitch bound to one Boolean. Main thread only.
#include "ui/settings_row.hpp"
#include "ui/vesk_switch.hpp"

namespace vesk {

class SwitchRow final : public SettingsRow {
 public:
  SwitchRow(const QString& label, const std::optional<QString>& detail, Binding<bool> isOn, QWidget* parent = nullptr);

  VeskSwitch* control() const { return switch_; }

 private:
  VeskSwitch* switch_ = nullptr;
};

}  // namespace vesk
