#pragma once
// The application's own windows beside the launcher panel: the settings window, made the
// first time it is asked for and kept for the next opening, and the first-run window, until
// the first run is finished. Each comes forward when shown. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/main_menu.hpp"
#include "app/onboarding_window.hpp"
#include "app/settings_window.hpp"
#include "base/weak_self.hpp"
#include "onboarding/onboarding_view.hpp"
#include "settings/window/preferences_view.hpp"

class QSettings;

namespace vesk {

class AppModel;
class Scheduler;
class SymbolIcons;
class UpdateController;

// X11 has no Dock: "regular" is the state while the settings or first-run window is open
// (the application then has windows and a menu bar of its own), "accessory" otherwise.
enum class ActivationPolicy { accessory, regular };

struct OwnWindowsServices {
  AppModel& model;
  Scheduler& scheduler;
  // The application's own settings, where the settings window keeps its frame.
  QSettings& preferences;
  SymbolIcons& symbols;
  UpdateController& updates;
  // The settings window's panes, asked for when the window is first made.
  std::function<std::map<PreferencesSection, PaneFactory>()> panes;
  std::function<void()> showLauncher;
  std::function<void()> quit;
};

class OwnWindows {
 public:
  explicit OwnWindows(OwnWindowsServices services);
  ~OwnWindows();
  OwnWindows(const OwnWindows&) = delete;
  OwnWindows& operator=(const OwnWindows&) = delete;

  void showSettings();
  void showOnboarding(const OnboardingServices& services);
  // The first-run window's finish: remembers it, closes the window and shows the launcher.
  void finishOnboarding();
  // A line above the first-run steps while that window is open; empty: none.
  void sayInFirstRun(const std::string& text);

  SettingsWindow* preferencesWindow() const { return preferencesWindow_.get(); }
  OnboardingWindow* onboardingWindow() const { return onboardingWindow_.get(); }
  // Regular while the settings or the first-run window is open.
  ActivationPolicy activationPolicy() const;

 private:
  MainMenuActions mainMenuActions();
  void showWindow(QWidget& window);

  OwnWindowsServices services_;
  std::unique_ptr<SettingsWindow> preferencesWindow_;
  std::unique_ptr<OnboardingWindow> onboardingWindow_;
  WeakSelf<OwnWindows> self_{this};
};

}  // namespace vesk
