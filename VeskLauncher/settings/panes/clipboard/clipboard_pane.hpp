#pragma once
// The Clipboard section of the settings window: whether the history is kept, for how long,
// with images and pinned entries, how many entries it holds with "Clear…", and the
// applications whose copies are never recorded. Controls write the model's clipboard
// settings; the texts follow the settings and the history while shown. Main thread only;
// every service outlives the pane.
#include <vector>

#include <QWidget>

#include "settings/lists/app_list_rows.hpp"
#include "settings/window/preferences_view.hpp"

namespace vesk {

class ChoiceMenu;
class Confirmer;
class ControlButton;
class SettingsGroup;
class SettingsRow;
class SwitchRow;

struct ClipboardPaneServices {
  AppModel& model;
  Confirmer& confirmer;
  AppListServices apps;
};

class ClipboardPane final : public QWidget {
 public:
  explicit ClipboardPane(ClipboardPaneServices services, QWidget* parent = nullptr);

  // History, Never record from.
  const std::vector<SettingsGroup*>& groups() const { return groups_; }
  SwitchRow* historyRow() const { return history_; }
  ChoiceMenu* retentionMenu() const { return retention_; }
  SwitchRow* imagesRow() const { return images_; }
  SwitchRow* pinnedRow() const { return pinned_; }
  SettingsRow* clearRow() const { return clearRow_; }
  ControlButton* clearButton() const { return clear_; }
  AppListRows* excludedApps() const { return excludedApps_; }

 private:
  SettingsGroup* makeHistoryGroup(ClipboardPaneServices& services);
  SettingsGroup* makeExclusionsGroup(ClipboardPaneServices& services);
  void refreshSettings(const ClipboardSettings& settings);
  void refreshCount(std::size_t count);
  // The exclusions' footnote says where they cannot apply.
  void refreshSession(const SessionAbilities& session);

  std::vector<SettingsGroup*> groups_;
  SwitchRow* history_ = nullptr;
  SettingsRow* retentionRow_ = nullptr;
  ChoiceMenu* retention_ = nullptr;
  SwitchRow* images_ = nullptr;
  SwitchRow* pinned_ = nullptr;
  SettingsRow* clearRow_ = nullptr;
  ControlButton* clear_ = nullptr;
  AppListRows* excludedApps_ = nullptr;
};

// What the settings window is given for the Clipboard section.
PaneFactory clipboardPaneFactory(ClipboardPaneServices services);

}  // namespace vesk
