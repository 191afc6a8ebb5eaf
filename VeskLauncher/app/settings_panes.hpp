#pragma once
// The settings window's panes, each made the first time its section is chosen, over the
// system's seams and the application's own objects. Main thread only; every reference must
// outlive the window.
#include <map>

#include "app/app_services.hpp"
#include "settings/window/preferences_view.hpp"

namespace vesk {

class AppModel;
class GnomeShortcutKeeper;
class HotKeyCenter;
class LauncherShower;
class SnippetExpander;
class UpdateController;
class WorkflowExecutor;

// The application's objects the panes work through, beside the seams.
struct SettingsPaneParts {
  AppModel& model;
  UpdateController& updates;
  HotKeyCenter& hotKeys;
  GnomeShortcutKeeper& gnomeShortcuts;
  SnippetExpander& snippets;
  WorkflowExecutor& workflows;
  LauncherShower& launcherShower;
};

std::map<PreferencesSection, PaneFactory> settingsPanes(AppServices& seams, const SettingsPaneParts& parts);

}  // namespace vesk
