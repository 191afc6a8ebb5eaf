#pragma once
// The General section of the settings window: the launcher's shortcut, login and menu-bar
// switches, position and query memory; learning with its reset; the applications where
// snippets never expand; updates; and the Accessibility permission, or in a Wayland session
// what holds there instead (the model's session): what to add to the desktop for the
// shortcut, where keywords expand. Controls write the
// model's settings and show whatever the model publishes; the application reacts to the
// settings it changes. Main thread only; every service outlives the pane.
#include <vector>

#include <QWidget>

#include "services/gnome_shortcut_keeper.hpp"
#include "settings/lists/app_list_rows.hpp"
#include "settings/window/preferences_view.hpp"
#include "ui/shortcut_recorder.hpp"

namespace vesk {

class ControlButton;
class Confirmer;
class PermissionRow;
class PositionControl;
class QueryMemoryMenu;
class Scheduler;
class SettingsGroup;
class SettingsRow;
class ShortcutOfferView;
class SwitchRow;
class TokenLabel;
class UpdateController;
class UpdatesGroup;

struct GeneralPaneServices {
  AppModel& model;
  UpdateController& updates;
  Scheduler& clock;
  ShortcutRecorderServices recorder;
  Confirmer& confirmer;
  AppListServices apps;
  DesktopShortcutServices desktopShortcut;
};

class GeneralPane final : public QWidget {
 public:
  explicit GeneralPane(GeneralPaneServices services, QWidget* parent = nullptr);

  // Launcher, Learning, Never expand snippets in, Updates, Permissions.
  const std::vector<SettingsGroup*>& groups() const { return groups_; }
  ShortcutRecorder* recorder() const { return recorder_; }
  // The line under "Shortcut": what the shortcut does, or that another program holds it.
  TokenLabel* shortcutDetail() const { return shortcutDetail_; }
  SwitchRow* loginRow() const { return login_; }
  SwitchRow* menuBarRow() const { return menuBar_; }
  PositionControl* positionControl() const { return position_; }
  QueryMemoryMenu* queryMemoryMenu() const { return queryMemory_; }
  SwitchRow* learningRow() const { return learning_; }
  ControlButton* resetButton() const { return reset_; }
  AppListRows* excludedApps() const { return excludedApps_; }
  UpdatesGroup* updatesGroup() const { return updates_; }
  PermissionRow* permissionRow() const { return permission_; }
  // Under the shortcut in a Wayland session: what to add to the desktop for it.
  ShortcutOfferView* shortcutOffer() const { return offer_; }
  // Shown instead of Permissions in a Wayland session, where nothing is granted.
  SettingsGroup* sessionGroup() const { return sessionGroup_; }
  SettingsRow* keywordsRow() const { return keywords_; }

 private:
  SettingsGroup* makeLauncherGroup(GeneralPaneServices& services);
  SettingsGroup* makeLearningGroup(GeneralPaneServices& services);
  SettingsGroup* makeExclusionsGroup(GeneralPaneServices& services);
  SettingsGroup* makePermissionsGroup(GeneralPaneServices& services);
  SettingsGroup* makeSessionGroup();
  // Shows the settings as they are now.
  void refresh();
  void refreshShortcutDetail();
  void refreshSession();

  AppModel& model_;
  GnomeShortcutKeeper& gnome_;
  std::vector<SettingsGroup*> groups_;
  ShortcutRecorder* recorder_ = nullptr;
  TokenLabel* shortcutDetail_ = nullptr;
  SwitchRow* login_ = nullptr;
  SwitchRow* menuBar_ = nullptr;
  PositionControl* position_ = nullptr;
  QueryMemoryMenu* queryMemory_ = nullptr;
  SwitchRow* learning_ = nullptr;
  ControlButton* reset_ = nullptr;
  AppListRows* excludedApps_ = nullptr;
  SettingsGroup* exclusions_ = nullptr;
  UpdatesGroup* updates_ = nullptr;
  PermissionRow* permission_ = nullptr;
  SettingsGroup* permissions_ = nullptr;
  ShortcutOfferView* offer_ = nullptr;
  SettingsGroup* sessionGroup_ = nullptr;
  SettingsRow* keywords_ = nullptr;
};

// What the settings window is given for the General section.
PaneFactory generalPaneFactory(GeneralPaneServices services);

}  // namespace vesk
