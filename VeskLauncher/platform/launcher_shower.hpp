#pragma once
// Asks the application to bring up its launcher panel, as the tray menu's "Show Launcher"
// does, with no query filled in. The settings window's Appearance pane uses it to show the
// active theme in place. Main thread only; the application delegate answers it
// (DelegateLauncherShower), tests count the calls (CountingLauncherShower).
namespace vesk {

class LauncherShower {
 public:
  virtual ~LauncherShower() = default;
  virtual void showLauncher() = 0;
};

}  // namespace vesk
