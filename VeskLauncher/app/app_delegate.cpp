#include "app/app_delegate.hpp"

#include <cstdlib>

#include <QApplication>
#include <QWindow>

#include "app/settings_panes.hpp"
#include "foundation/json_file_store.hpp"
#include "launcher/kinds/own_settings_item.hpp"
#include "launcher/views/launcher_panel.hpp"
#include "launcher/views/launcher_view.hpp"
#include "model/pipeline.hpp"
#include "onboarding/onboarding_view.hpp"
#include "search/app_settings.hpp"
#include "search/number_locale.hpp"
#include "settings/window/launch_at_login.hpp"

namespace vesk {

using namespace std::chrono_literals;

AppDelegate::AppDelegate(AppServices services, StatusItem& statusItem)
    : services_(std::move(services)),
      updates_(services_.updateFeed, services_.updaterFactory, services_.alerts),
      indexer_(AppIndexerServices{services_.scheduler, services_.folderWatcher}),
      statusItem_(statusItem) {}

AppDelegate::~AppDelegate() { self_.forget(); }

// The shortcut the icon's menu names acts only once the event loop runs, when everything the
// delegate makes is ready; the menu is filled once the launcher's shortcut is registered.
void AppDelegate::putUpTrayIcon(StatusItem& statusItem, const std::filesystem::path& dataFolder) {
  if (JSONFileStore<AppSettings>(kSettingsFileName, dataFolder, kSettingsFileMaxBytes)
          .peek()
          .value_or(AppSettings{})
          .showMenuBarIcon)
    statusItem.show();
}

void AppDelegate::applicationDidFinishLaunching() {
  auto& s = services_;
  // Every window takes its colours from the palette, which follows the desktop's scheme.
  schemePalette_.emplace(s.colorScheme);
  model_ = std::make_unique<AppModel>(AppModelServices{s.dataFolder, s.scheduler, s.folderWatcher, s.inputTrust});
  // The calculator reads and writes numbers as the user's locale does.
  model_->engine().setNumberLocale(
      NumberLocale::named(numericLocaleName(std::getenv("LC_ALL"), std::getenv("LC_NUMERIC"), std::getenv("LANG"))));
  setAsideNotices_ = std::make_unique<SetAsideNotices>(*model_, s.notifications);
  hotKeys_ = std::make_unique<HotKeyCenter>(s.hotKeyGrabber, s.scheduler);
  windows_ = makeWindows();
  followSession();
  launcherHotkey_ = std::make_unique<LauncherHotkey>(
      *hotKeys_, *model_,
      self_.guard([](AppDelegate& self, const ActivationToken& activation) { self.toggleLauncher(activation); }),
      self_.guard([](AppDelegate& self) { self.tray_->rebuild(); }));
  tray_ = makeTray();
  launcherHotkey_->registerHotkey();  // fills the tray icon's menu too
  // The history follows the clipboard from the start, whenever the services start: a copy
  // made while a window the start asked for comes up is recorded too.
  clipboardMonitor_ = std::make_unique<ClipboardMonitor>(
      ClipboardMonitorServices{*model_, s.clipboard, s.applications, s.scheduler, s.notifications});
  textInserter_ = std::make_unique<TextInserter>(
      TextInserterServices{s.clipboard, s.keys, s.applications, s.scheduler, s.notifications});
  workflows_ = std::make_unique<WorkflowExecutor>(WorkflowExecutorServices{
      *model_, *hotKeys_,
      DesktopWorkflowServices{s.workspace, s.clipboard, *textInserter_, s.notifications, largeType_}});
  snippets_ = std::make_unique<SnippetExpander>(
      SnippetExpanderServices{*model_, s.keyTap, s.keys, s.clipboard, s.applications, s.inputTrust, *textInserter_,
                              s.scheduler, fillInPrompter_, s.secureFields, s.notifications});
  // Nothing typed into the application's own windows expands: the panel, Settings (where a
  // snippet's own keyword is typed), the first-run window's practice field, the editor.
  snippets_->setIsOwnWindowKey(self_.guard([](AppDelegate& self) {
    const QWindow* focused = QGuiApplication::focusWindow();
    return (self.launcher_ && self.launcher_->isVisible()) || (focused && focused->isVisible());
  }));
  observeSettings();
  if (s.dataFolderRefusal) {
    onMainQueue([message = *s.dataFolderRefusal](AppDelegate& self) {
      self.services_.alerts.inform(AlertText{"Your data folder cannot be used", message});
    });
  }

  // The X server's extensions, and so the input trust, stay as they are for the session; the
  // trust is asked again whenever one of our windows becomes active, never on a clock, so that
  // the idle application sleeps.
  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &context_, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) refreshAccessibility();
  });
  // A session that ends asks to save first; it may not wait for the event loop to end.
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, &context_, [this] { applicationWillTerminate(); });
}

void AppDelegate::startServices() {
  if (servicesStarted_) return;
  servicesStarted_ = true;
  updates_.start();
  clipboardMonitor_->start();
  startIndexer();
  workflows_->registerHotkeys();
  if (!model_->settings->hasCompletedOnboarding) showOnboarding();
  // After the first-run window, which takes its word on a missing tray.
  tray_->follow();
}

void AppDelegate::applicationWillTerminate() {
  if (model_) model_->saveAll();
}

void AppDelegate::applicationShouldHandleReopen() { showLauncher(); }

void AppDelegate::handleRequest(const LaunchRequest& request) {
  switch (request.kind) {
    case LaunchRequest::Kind::reopen: showLauncher(request.activation); break;
    case LaunchRequest::Kind::toggle: toggleLauncher(request.activation); break;
    case LaunchRequest::Kind::show: launcher()->show(request.query, request.activation); break;
    case LaunchRequest::Kind::settings: showPreferences(); break;
    // After this turn of the event loop, so that the caller has its answer first.
    case LaunchRequest::Kind::quit: onMainQueue([](AppDelegate& self) { self.quit(); }); break;
  }
}

void AppDelegate::showLauncher() { showLauncher(ActivationToken{}); }

void AppDelegate::showLauncher(const ActivationToken& activation) { launcher()->show(std::nullopt, activation); }

LauncherController* AppDelegate::launcher() {
  if (launcher_) return launcher_.get();
  auto& s = services_;
  launcher_ = std::make_unique<LauncherController>(LauncherControllerServices{
      .model = *model_,
      .workflows = *workflows_,
      .snippets = *snippets_,
      .openPreferences = weakly(&AppDelegate::showPreferences),
      .scheduler = s.scheduler,
      .fileIndex = s.fileIndex,
      .clipboard = s.clipboard,
      .keys = s.keys,
      .applications = s.applications,
      .workspace = s.workspace,
      .processes = s.processes,
      .alerts = s.alerts,
      .notifications = s.notifications,
      .icons = s.icons,
      .fileTypes = s.fileTypes,
      .colorScheme = s.colorScheme,
      .positions = s.preferences,
      .thumbnailCache = s.thumbnailCache,
  });
  return launcher_.get();
}

void AppDelegate::resetLauncherPosition() {
  services_.preferences.remove(LauncherView::kPositionKey);
  if (launcher_ && launcher_->isVisible()) launcher_->positionPanel();
}

void AppDelegate::toggleLauncher() { toggleLauncher(ActivationToken{}); }

void AppDelegate::toggleLauncher(const ActivationToken& activation) {
  // A panel left behind another application's window comes forward first; only a panel in
  // front is hidden.
  if (launcher_ && launcher_->isVisible() && launcher_->view().panel().isActiveWindow()) {
    launcher_->hide();
  } else {
    showLauncher(activation);
  }
}

void AppDelegate::rebuildIndex() { indexer_.rescan(); }

void AppDelegate::showPreferences() { windows_->showSettings(); }

void AppDelegate::quit() { QCoreApplication::quit(); }

void AppDelegate::refreshAccessibility() {
  if (!model_) return;
  bool trusted = services_.inputTrust.isTrusted();
  if (trusted != model_->accessibilityTrusted.get()) model_->accessibilityTrusted.set(trusted);
}

std::function<void()> AppDelegate::weakly(void (AppDelegate::*member)()) {
  return self_.guard([member](AppDelegate& self) { (self.*member)(); });
}

void AppDelegate::onMainQueue(std::function<void(AppDelegate&)> work) {
  services_.scheduler.after(0ms, self_.guard(std::move(work)));
}

void AppDelegate::observeSettings() {
  using namespace pipeline;
  // Each drops the value a new subscription is handed, so nothing of this runs at launch.
  // A workflow may hold the press the launcher takes now, and may take the one it gave up.
  const auto shortcutChanged = [this](const KeyCombo&) {
    onMainQueue([](AppDelegate& self) {
      self.workflows_->releaseHotkeys();
      self.launcherHotkey_->registerHotkey();
      self.workflows_->registerHotkeys();
    });
  };
  cancellables_.push_back(model_->settings.subscribe(
      changesOf<AppSettings, KeyCombo>([](const AppSettings& settings) { return settings.hotkey; }, shortcutChanged)));
  cancellables_.push_back(model_->settings.subscribe(changesOf<AppSettings, bool>(
      [](const AppSettings& settings) { return settings.showMenuBarIcon; },
      [this](const bool&) { onMainQueue([](AppDelegate& self) { self.tray_->rebuild(); }); })));
  cancellables_.push_back(model_->settings.subscribe(changesOf<AppSettings, std::vector<std::string>>(
      [](const AppSettings& settings) { return settings.search.applicationFolders; },
      [this](const std::vector<std::string>& folders) {
        onMainQueue([folders](AppDelegate& self) { self.indexer_.setFolders(folders); });
      })));
  // The login item follows the switch only when the user turns it; the stored value is not
  // applied at launch.
  cancellables_.push_back(model_->settings.subscribe(changesOf<AppSettings, bool>(
      [](const AppSettings& settings) { return settings.launchAtLogin; },
      [this](const bool& enabled) {
        onMainQueue([enabled](AppDelegate& self) { setLaunchAtLogin(self.services_.loginItems, enabled); });
      })));
  cancellables_.push_back(updates_.availableVersion.subscribe(changes<std::optional<std::string>>(
      [this](const std::optional<std::string>&) { onMainQueue([](AppDelegate& self) { self.tray_->rebuild(); }); })));
  cancellables_.push_back(model_->workflows.subscribe(dropFirst<std::vector<Workflow>>(debounce<std::vector<Workflow>>(
      services_.scheduler, kWorkflowHotkeyDelay, kLongestWorkflowHotkeyDelay,
      self_.guard([](AppDelegate& self, const std::vector<Workflow>&) { self.workflows_->registerHotkeys(); })))));
}

void AppDelegate::startIndexer() {
  indexer_.onUpdate = self_.guard(
      [](AppDelegate& self, const std::vector<SearchItem>& applications, const std::vector<SearchItem>& settingsPanes) {
        AppModel& model = *self.model_;
        model.engine().setApplications(applications);
        std::vector<SearchItem> settings = settingsPanes;
        settings.push_back(launcher::ownSettingsItem());
        model.engine().setSystemSettings(settings);
        model.indexedApplicationCount.set(static_cast<int>(applications.size()));
      });
  indexer_.setFolders(model_->settings->search.applicationFolders);
}

void AppDelegate::followSession() {
  auto& s = services_;
  gnomeShortcuts_ =
      std::make_unique<GnomeShortcutKeeper>(model_->settings, s.customKeybindings, s.launcherCommand + " --toggle");
  SessionFacts facts = s.sessionFacts;
  facts.trayHost = s.trayHost.present();
  session_ = std::make_unique<SessionPublisher>(facts, model_->session, *gnomeShortcuts_);
  // A desktop can stop saying which application is active (KWin refusing its script).
  cancellables_.push_back(s.applications.onChange(self_.guard([](AppDelegate& self) {
    self.session_->setActiveApplicationKnown(self.services_.applications.tellsEveryApplication());
  })));
  s.secureFields.followReach(
      self_.guard([](AppDelegate& self, SecureFieldReach reach) { self.session_->setSecureFieldReach(reach); }));
  // Only a Wayland session asks which GNOME this is and whether the desktop binds shortcuts
  // itself: they decide how the shortcut reaches the application there.
  if (!facts.wayland) return;
  if (s.askGnomeShellVersion) {
    s.askGnomeShellVersion(
        self_.guard([](AppDelegate& self, std::optional<int> major) { self.session_->setGnomeShellMajor(major); }));
  }
  if (s.askGlobalShortcutsPortal) {
    s.askGlobalShortcutsPortal(
        self_.guard([](AppDelegate& self, bool offered) { self.session_->setGlobalShortcutsPortal(offered); }));
  }
}

std::unique_ptr<OwnWindows> AppDelegate::makeWindows() {
  auto& s = services_;
  return std::make_unique<OwnWindows>(OwnWindowsServices{
      .model = *model_,
      .scheduler = s.scheduler,
      .preferences = s.preferences,
      .symbols = s.symbols,
      .updates = updates_,
      .panes = self_.guard([](AppDelegate& self) {
        return settingsPanes(self.services_,
                             SettingsPaneParts{*self.model_, self.updates_, *self.hotKeys_, *self.gnomeShortcuts_,
                                               *self.snippets_, *self.workflows_, self.launcherShower_});
      }),
      .showLauncher = weakly(&AppDelegate::showLauncher),
      .quit = weakly(&AppDelegate::quit),
  });
}

std::unique_ptr<TrayFollower> AppDelegate::makeTray() {
  auto& s = services_;
  return std::make_unique<TrayFollower>(
      TrayFollowerServices{
          .model = *model_,
          .statusItem = statusItem_,
          .trayHost = s.trayHost,
          .scheduler = s.scheduler,
          .notifications = s.notifications,
          .updates = updates_,
          .launcherHotkey = *launcherHotkey_,
          .session = *session_,
          .gnomeShortcuts = *gnomeShortcuts_,
          .launcherCommand = s.launcherCommand,
          .sayInFirstRun =
              self_.guard([](AppDelegate& self, const std::string& text) { self.windows_->sayInFirstRun(text); }),
      },
      StatusMenuActions{
          .showLauncher = weakly(&AppDelegate::showLauncher),
          .showPreferences = weakly(&AppDelegate::showPreferences),
          .checkForUpdates = [this] { updates_.checkForUpdates(); },
          .canCheckForUpdates = [this] { return updates_.isCheckForUpdatesEnabled(); },
          .resetLauncherPosition = weakly(&AppDelegate::resetLauncherPosition),
          .rebuildIndex = weakly(&AppDelegate::rebuildIndex),
          .quit = weakly(&AppDelegate::quit),
      });
}

void AppDelegate::showOnboarding() {
  auto& s = services_;
  windows_->showOnboarding(OnboardingServices{*model_, s.scheduler, *hotKeys_, s.alerts, s.symbols, s.inputTrust,
                                              s.catalog, s.iconTheme, s.icons,
                                              DesktopShortcutServices{*gnomeShortcuts_, s.textClipboard}});
}

}  // namespace vesk
