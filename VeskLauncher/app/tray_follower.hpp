#pragma once
// Keeps the tray icon as the settings, the launcher's shortcut and the desktop's tray say:
// the icon and its menu while the user wants it, up again when a tray appears, and word of
// how to reach the application when no tray is there, at start or when it goes away, once
// it has stayed away a few seconds (a bar that restarts is back before), taken back once a
// tray is there. Main thread only; made after the model, the session and the launcher's
// shortcut, which it reads.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "app/no_tray_notice.hpp"
#include "app/status_menu.hpp"
#include "base/published.hpp"
#include "base/weak_self.hpp"
#include "platform/scheduler.hpp"

namespace vesk {

class AppModel;
class GnomeShortcutKeeper;
class LauncherHotkey;
class Notifications;
class SessionPublisher;
class StatusItem;
class TrayHost;
class UpdateController;

struct TrayFollowerServices {
  AppModel& model;
  StatusItem& statusItem;
  TrayHost& trayHost;
  Scheduler& scheduler;
  Notifications& notifications;
  UpdateController& updates;
  const LauncherHotkey& launcherHotkey;
  SessionPublisher& session;
  GnomeShortcutKeeper& gnomeShortcuts;
  // The launcher as a shell runs it, named in the words on reaching Settings.
  std::string launcherCommand;
  // Shows a line above the first-run steps, where that window is open (empty: none).
  std::function<void(const std::string&)> sayInFirstRun;
};

class TrayFollower {
 public:
  // How long a tray may be missing before that is said.
  static constexpr std::chrono::seconds kNoTrayGrace{5};

  TrayFollower(TrayFollowerServices services, StatusMenuActions actions);
  ~TrayFollower();

  // Shows the icon with its menu as things stand, or removes it when the user wants none.
  void rebuild();
  // Follows the desktop's tray from now on; says how to reach the application when there is
  // none now.
  void follow();

 private:
  void trayChanged();
  // Says that no tray is there once the grace has passed without one.
  void sayNoTrayLater();
  void sayNoTray();
  // Says again above the first-run steps how the key reaches the panel, while no tray is there.
  void sayHowToReachNow();
  // What is said where there is no tray, as the shortcut reaches the application now.
  NoTrayNotice noticeNow() const;

  TrayFollowerServices services_;
  StatusMenuActions actions_;
  std::optional<Scheduler::Token> noTrayTimer_;
  // What was last said of a missing tray, until a tray came.
  std::optional<NoTrayNotice> saidNoTray_;
  Subscription trayWatch_;
  Subscription bindingWatch_;
  Subscription gnomeWatch_;
  WeakSelf<TrayFollower> self_{this};
};

}  // namespace vesk
