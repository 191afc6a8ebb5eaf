#pragma once
// Owns the model, the services and the windows for the life of the process and builds them,
// in start-up order, once the application object exists: the model, the hot keys, the
// launcher's shortcut, the tray icon's menu, the workflow executor and the snippet expander
// (the launcher panel waits until it is first shown), and follows the settings that change
// the application while it runs; then, once a panel asked for at start is up, it starts the
// clipboard history, update checks, the applications' index and the workflows' shortcuts,
// opens the first-run window until the first run is finished and follows the tray. Every way of quitting ends in
// saveAll. The pieces it makes keep their own jobs: the launcher's shortcut (LauncherHotkey), the tray icon
// (StatusItem, TrayFollower), the settings and first-run windows (OwnWindows). Main thread
// only; callbacks handed to the services find the delegate gone through `self_`.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <QObject>

#include "app/app_services.hpp"
#include "app/command_line.hpp"
#include "app/delegate_launcher_shower.hpp"
#include "app/launcher_hotkey.hpp"
#include "app/own_windows.hpp"
#include "app/session_publisher.hpp"
#include "app/status_item.hpp"
#include "app/tray_follower.hpp"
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
#include "ui/fill_in/fill_in_prompt.hpp"
#include "ui/theme/scheme_palette.hpp"

namespace vesk {

class AppDelegate {
 public:
  // Workflow shortcuts are registered anew this long after the workflows last changed, and
  // at the latest this long after a change while they keep changing.
  static constexpr std::chrono::milliseconds kWorkflowHotkeyDelay{300};
  static constexpr std::chrono::milliseconds kLongestWorkflowHotkeyDelay{3000};

  // `statusItem` is the tray icon, which the program puts up before the services exist
  // (putUpTrayIcon); it outlives the delegate.
  AppDelegate(AppServices services, StatusItem& statusItem);
  ~AppDelegate();
  AppDelegate(const AppDelegate&) = delete;
  AppDelegate& operator=(const AppDelegate&) = delete;

  // Puts the tray icon up when the stored settings show it: the first thing of the start, as it
  // is what the user waits for. A glance at the settings file, nothing made or written.
  static void putUpTrayIcon(StatusItem& statusItem, const std::filesystem::path& dataFolder);

  // Makes the model and what the launcher panel and the tray icon's menu need.
  void applicationDidFinishLaunching();
  // Starts what works in the background: update checks, the clipboard history, the
  // applications' index and the workflows' shortcuts; opens the first-run window until the
  // first run is finished, and follows the tray (what its coming and going says). Called once the first request of the
  // start (a panel asked for on the command line) has been handled; does nothing the second time.
  void startServices();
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

  AppModel* model() const { return model_.get(); }
  WorkflowExecutor* workflows() const { return workflows_.get(); }
  // The launcher panel's controller, made the first time it is needed: its windows, fonts
  // and pictures stay out of a launcher that idles in the tray until then.
  LauncherController* launcher();
  AppIndexer& indexer() { return indexer_; }
  UpdateController& updates() { return updates_; }
  const LauncherHotkey& launcherHotkey() const { return *launcherHotkey_; }
  const StatusItem& statusItem() const { return statusItem_; }
  OwnWindows& windows() { return *windows_; }

 private:
  // The settings and first-run windows; the tray icon's follower and what its menu does.
  std::unique_ptr<OwnWindows> makeWindows();
  std::unique_ptr<TrayFollower> makeTray();
  void observeSettings();
  void startIndexer();
  // Works out what holds in this session, now and as the desktop's answers come.
  void followSession();
  void showOnboarding();
  void refreshAccessibility();
  // `work` on the next turn of the event loop, unless the delegate is gone by then.
  void onMainQueue(std::function<void(AppDelegate&)> work);
  // A call that does nothing once the delegate is gone.
  std::function<void()> weakly(void (AppDelegate::*member)());

  AppServices services_;
  WeakSelf<AppDelegate> self_{this};
  std::optional<SchemePalette> schemePalette_;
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
  bool servicesStarted_ = false;
  std::unique_ptr<LauncherController> launcher_;
  std::vector<Subscription> cancellables_;
  StatusItem& statusItem_;
  DelegateLauncherShower launcherShower_{weakly(&AppDelegate::showLauncher)};
  std::unique_ptr<OwnWindows> windows_;
  std::unique_ptr<LauncherHotkey> launcherHotkey_;
  std::unique_ptr<TrayFollower> tray_;
};

}  // namespace vesk
