#pragma once
// Owns the model, the services and the windows for the life of the process and builds them,
// in start-up order, once the application object exists: the model, the hot keys, the
// workflow executor, the snippet expander, the clipboard monitor, updates (the launcher
// panel waits until it is first shown); then it follows
// the settings that change the application while it runs, indexes the applications,
// registers the launcher's shortcut, puts the icon in the tray and opens the first-run
// window until the first run is finished. Every way of quitting ends in saveAll. Main
// thread only; callbacks handed to the services find the delegate gone through `self_`.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QObject>

#include "app/app_services.hpp"
#include "app/command_line.hpp"
#include "app/delegate_launcher_shower.hpp"
#include "app/main_menu.hpp"
#include "app/no_tray_notice.hpp"
#include "app/onboarding_window.hpp"
#include "app/session_publisher.hpp"
#include "app/settings_window.hpp"
#include "base/weak_self.hpp"
#include "launcher/controller/launcher_controller.hpp"
#include "launcher/large_type_window.hpp"
#include "model/app_model.hpp"
#include "services/app_indexer.hpp"
#include "services/clipboard_monitor.hpp"
#include "services/gnome_shortcut_keeper.hpp"
#include "services/hot_key_center.hpp"
#include "services/set_aside_notices.hpp"
#include "services/snippet_expander.hpp"
#include "services/text_inserter.hpp"
#include "services/update_controller.hpp"
#include "services/workflow_executor.hpp"
#include "settings/window/preferences_view.hpp"
#include "ui/fill_in/fill_in_prompt.hpp"
#include "ui/theme/scheme_palette.hpp"

class QMenu;
class QSystemTrayIcon;

namespace vesk {

// X11 has no Dock: "regular" is the state while the settings or first-run window is open
// (the application then has windows and a menu bar of its own), "accessory" otherwise.
enum class ActivationPolicy { accessory, regular };

// What the launcher's shortcut is for, in the desktop's keyboard settings where it binds it.
inline const HotKeyPurpose kLauncherHotKeyPurpose{"launcher", "Show or hide Vesk Launcher"};

class AppDelegate {
 public:
  // Workflow shortcuts are registered anew this long after the workflows last changed, and
  // at the latest this long after a change while they keep changing.
  static constexpr std::chrono::milliseconds kWorkflowHotkeyDelay{300};
  static constexpr std::chrono::milliseconds kLongestWorkflowHotkeyDelay{3000};

  explicit AppDelegate(AppServices services);
  ~AppDelegate();
  AppDelegate(const AppDelegate&) = delete;
  AppDelegate& operator=(const AppDelegate&) = delete;

  void applicationDidFinishLaunching();
  // Writes every store; called when the event loop ends, however it was asked to.
  void applicationWillTerminate();
  // A second start of the application asked this one to come forward: shows the launcher.
  void applicationShouldHandleReopen();
  // What the command line asked, of this copy when it was the first or of a later start.
  void handleRequest(const LaunchRequest& request);

  // The actions of the menus.
  void showLauncher();
  // Shows the launcher for a request that came with `activation` (a later start, the
  // desktop's shortcut), so that the panel may take the keyboard.
  void showLauncher(const ActivationToken& activation);
  void resetLauncherPosition();
  void rebuildIndex();
  void showPreferences();
  void quit();
  // The launcher's shortcut: brings the panel forward, or hides it when it is already in front;
  // `activation` as for showLauncher.
  void toggleLauncher();
  void toggleLauncher(const ActivationToken& activation);
  // The first-run window's finish: remembers it, closes the window and shows the launcher.
  void finishOnboarding();

  AppModel* model() const { return model_.get(); }
  HotKeyCenter* hotKeys() const { return hotKeys_.get(); }
  WorkflowExecutor* workflows() const { return workflows_.get(); }
  SnippetExpander* snippets() const { return snippets_.get(); }
  // The launcher panel's controller, made the first time it is needed: its windows, fonts
  // and pictures stay out of a launcher that idles in the tray until then.
  LauncherController* launcher();
  AppIndexer& indexer() { return indexer_; }
  UpdateController& updates() { return updates_; }
  std::optional<std::uint32_t> launcherHotkeyID() const { return launcherHotkeyID_; }
  QSystemTrayIcon* statusItem() const { return statusItem_.get(); }
  QMenu* statusMenu() const { return statusMenu_.get(); }
  SettingsWindow* preferencesWindow() const { return preferencesWindow_.get(); }
  OnboardingWindow* onboardingWindow() const { return onboardingWindow_.get(); }
  // Regular while the settings or the first-run window is open.
  ActivationPolicy activationPolicy() const;

 private:
  MainMenuActions mainMenuActions();
  void observeSettings();
  void startIndexer();
  void registerLauncherHotkey();
  // A desktop that binds shortcuts itself answered for the launcher's shortcut `combo`.
  void desktopBound(const KeyCombo& combo, const DesktopBinding& binding);
  // Puts the icon in the tray, made the first time; rebuildStatusItem fills its menu.
  void showStatusItem();
  void rebuildStatusItem();
  // Follows the desktop's tray: the icon goes up again when a tray appears, and the user is
  // told how to reach the application when none is there, at start or when it goes away.
  void followTray();
  // Works out what holds in this session, now and as the desktop's answers come.
  void followSession();
  void trayChanged();
  void sayNoTray();
  // What is said where there is no tray, as the shortcut reaches the application now.
  NoTrayNotice noTrayNoticeNow() const;
  void showOnboarding();
  void showSettingsWindow();
  void showWindow(QWidget& window);
  // The settings and first-run windows, null where there is none.
  std::array<QWidget*, 2> ownWindows() const;
  void refreshAccessibility();
  std::map<PreferencesSection, PaneFactory> paneFactories();
  // `work` on the next turn of the event loop, unless the delegate is gone by then.
  void onMainQueue(std::function<void(AppDelegate&)> work);
  // A call that does nothing once the delegate is gone.
  std::function<void()> weakly(void (AppDelegate::*member)());

  AppServices services_;
  WeakSelf<AppDelegate> self_{this};
  std::optional<SchemePalette> schemePalette_;
  Subscription trayWatch_;
  QObject context_;  // receives the application's signals while the delegate lives

  // Destroyed in the reverse order: the windows first, the model last.
  std::unique_ptr<AppModel> model_;
  std::unique_ptr<SetAsideNotices> setAsideNotices_;
  std::unique_ptr<HotKeyCenter> hotKeys_;
  std::unique_ptr<GnomeShortcutKeeper> gnomeShortcuts_;
  std::unique_ptr<SessionPublisher> session_;
  LargeTypeWindow largeType_;
  std::unique_ptr<TextInserter> textInserter_;
  UpdateController updates_;
  AppIndexer indexer_;
  std::unique_ptr<WorkflowExecutor> workflows_;
  WindowFillInPrompter fillInPrompter_;
  std::unique_ptr<SnippetExpander> snippets_;
  std::unique_ptr<ClipboardMonitor> clipboardMonitor_;
  std::unique_ptr<LauncherController> launcher_;
  std::optional<std::uint32_t> launcherHotkeyID_;
  std::vector<Subscription> cancellables_;
  std::unique_ptr<QMenu> statusMenu_;
  std::unique_ptr<QSystemTrayIcon> statusItem_;
  DelegateLauncherShower launcherShower_{weakly(&AppDelegate::showLauncher)};
  std::unique_ptr<SettingsWindow> preferencesWindow_;
  std::unique_ptr<OnboardingWindow> onboardingWindow_;
};

}  // namespace vesk
