#pragma once
// The Updates group of the General pane: the two automatic-update switches, the installed
// version with "Check Now", and a footnote on the last check; a build that does not update
// itself shows only its version and a footnote on where its updates come from. Everything shown follows the
// update controller's published values, and the switches write straight back to it. Main
// thread only; the controller and the clock outlive the group.
#include <QWidget>

namespace vesk {

class ControlButton;
class Scheduler;
class SettingsGroup;
class SettingsRow;
class SwitchRow;
class UpdateController;

class UpdatesGroup final : public QWidget {
 public:
  // `clock` gives the time the footnote counts back from.
  UpdatesGroup(UpdateController& updates, Scheduler& clock, QWidget* parent = nullptr);

  // Shows the controller's current values.
  void refresh();

  SettingsGroup* group() const { return group_; }
  SwitchRow* checksRow() const { return checks_; }
  SwitchRow* downloadsRow() const { return downloads_; }
  SettingsRow* versionRow() const { return version_; }
  ControlButton* checkNowButton() const { return checkNow_; }

 private:
  UpdateController& updates_;
  Scheduler& clock_;
  SettingsGroup* group_ = nullptr;
  SwitchRow* checks_ = nullptr;
  SwitchRow* downloads_ = nullptr;
  SettingsRow* version_ = nullptr;
  ControlButton* checkNow_ = nullptr;
};

}  // namespace vesk
