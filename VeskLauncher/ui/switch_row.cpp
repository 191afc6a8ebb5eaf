/*
 * Builds a settings row around a bound switch, which takes the row's label as its accessible name.
 */
#include "ui/switch_row.hpp"

namespace vesk {

SwitchRow::SwitchRow(const QString& label, const std::optional<QString>& detail, Binding<bool> isOn, QWidget* parent)
    : SettingsRow(label, detail, parent) {
  switch_ = new VeskSwitch;
  switch_->bind(std::move(isOn));
  switch_->setAccessibleName(label);
  addTrailing(switch_);
}

}  // namespace vesk
