#include "app/app_delegate.hpp"

#include <cstdlib>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>

#include "app/menu_bar_image.hpp"
#include "app/no_tray_notice.hpp"
#include "app/status_menu.hpp"
#include "foundation/json_file_store.hpp"
#include "foundation/standard_error.hpp"
#include "launcher/kinds/own_settings_item.hpp"
#include "launcher/views/launcher_panel.hpp"
#include "launcher/views/launcher_view.hpp"
#include "model/pipeline.hpp"
#include "onboarding/onboarding_view.hpp"
#include "search/app_settings.hpp"
#include "search/number_locale.hpp"
#include "settings/panes/about/about_pane.hpp"
#include "settings/panes/agents/agents_pane.hpp"
#include "settings/panes/appearance/appearance_pane.hpp"
#include "settings/panes/clipboard/clipboard_pane.hpp"
#include "settings/panes/general/general_pane.hpp"
#include "settings/panes/search/search_pane.hpp"
#include "settings/panes/snippets/snippets_pane.hpp"
#include "settings/panes/web_searches/web_search_pane.hpp"
#include "settings/window/launch_at_login.hpp"
#include "ui/session_texts.hpp"
#include "workflow_editor/inspector/inspector_factory.hpp"
#include "workflow_editor/pane/workflows_pane.hpp"

namespace vesk {

using namespace std::chrono_literals;

AppDelegate::AppDelegate(AppServices services)
    : services_(std::move(services)),
      updates_(services_.updateFeed, services_.updaterFactory, services_.alerts),
      indexer_(AppIndexerServices{services_.scheduler, services_.folderWatcher}) {}

AppDelegate::~AppDelegate() { self_.forget(); }

void AppDelegate::applicationDidFinishLaunching() {
  auto& s = services_;
  // Every window takes its colours from the palette, which follows the desktop's scheme.
  schemePalette_.emplace(s.colorScheme);
  // The tray icon goes up first, as a glance at the stored settings says, before the stores
  // are read and the services below are made: it is what the user waits for, and the shortcut
  // it toggles acts only once the event loop runs, when all of them are ready. Its menu is
  // filled once the launcher's shortcut is registered.
  if (JSONFileStore<AppSettings>(kSettingsFileName, s.dataFolder, kSettingsFileMaxBytes)
          .peek()
          .value_or(AppSettings{})
          .showMenuBarIcon)
    showStatusItem();
  model_ = std::make_unique<AppModel>(AppModelServices{s.dataFolder, s.scheduler, s.folderWatcher, s.inputTrust});
  // The calculator reads and writes numbers as the user's locale does.
  model_->engine().setNumberLocale(
      NumberLocale::named(numericLocaleName(std::getenv("LC_ALL"), std::getenv("LC_NUMERIC"), std::getenv("LANG"))));
  setAsideNotices_ = std::make_unique<SetAsideNotices>(*model_, s.notifications);
  hotKeys_ = std::make_unique<HotKeyCenter>(s.hotKeyGrabber, s.scheduler);
  followSession();
  updates_.start();
  registerLauncherHotkey();  // fills the tray icon's menu too
  textInserter_ = std::make_unique<TextInserter>(
      TextInserterServices{s.clipboard, s.keys, s.applications, s.scheduler, s.notifications});
  workflows_ = std::make_unique<WorkflowExecutor>(WorkflowExecutorServices{
      *model_, *hotKeys_,
      DesktopWorkflowServices{s.workspace, s.clipboard, *textInserter_, s.notifications, largeType_}});
  snippets_ = std::make_unique<SnippetExpander>(SnippetExpanderServices{*model_, s.keyTap, s.keys, s.clipboard,
                                                                        s.applications, s.inputTrust, *textInserter_,
                                                                        s.scheduler, fillInPrompter_});
  clipboardMonitor_ = std::make_unique<ClipboardMonitor>(
      ClipboardMonitorServices{*model_, s.clipboard, s.applications, s.scheduler, s.notifications});
  clipboardMonitor_->start();
  snippets_->setIsLauncherKey(
      self_.guard([](AppDelegate& self) { return self.launcher_ && self.launcher_->isVisible(); }));
  observeSettings();
  startIndexer();
  workflows_->registerHotkeys();
  if (!model_->settings->hasCompletedOnboarding) showOnboarding();
  followTray();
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

void AppDelegate::showPreferences() { showSettingsWindow(); }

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
  cancellables_.push_back(model_->settings.subscribe(changesOf<AppSettings, KeyCombo>(
      [](const AppSettings& settings) { return settings.hotkey; },
      [this](const KeyCombo&) { onMainQueue([](AppDelegate& self) { self.registerLauncherHotkey(); }); })));
  cancellables_.push_back(model_->settings.subscribe(changesOf<AppSettings, bool>(
      [](const AppSettings& settings) { return settings.showMenuBarIcon; },
      [this](const bool&) { onMainQueue([](AppDelegate& self) { self.rebuildStatusItem(); }); })));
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
  cancellables_.push_back(updates_.availableVersion.subscribe(
      changes<std::optional<std::string>>([this](const std::optional<std::string>&) {
        onMainQueue([](AppDelegate& self) { self.rebuildStatusItem(); });
      })));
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

void AppDelegate::registerLauncherHotkey() {
  if (launcherHotkeyID_) hotKeys_->unregister(*launcherHotkeyID_);
  const KeyCombo combo = model_->settings->hotkey;
  // The desktop's activation token of a press goes to the panel, so that it may take the
  // keyboard where the desktop handed the press.
  launcherHotkeyID_ = hotKeys_->registerHotKey(
      combo, kLauncherHotKeyPurpose, self_.guard([](AppDelegate& self, const HotKeyPress& press) {
        self.toggleLauncher(ActivationToken{.startupId = {}, .xdgActivation = press.activationToken});
      }),
      self_.guard([combo](AppDelegate& self, const DesktopBinding& binding) { self.desktopBound(combo, binding); }));
  if (!launcherHotkeyID_) printErrorLine("Vesk Launcher: hotkey " + combo.displayString() + " is unavailable");
  model_->refusedHotkey.set(launcherHotkeyID_ ? std::nullopt : std::optional<KeyCombo>(combo));
  model_->desktopHotkey.set(std::nullopt);
  rebuildStatusItem();
}

void AppDelegate::desktopBound(const KeyCombo& combo, const DesktopBinding& binding) {
  if (combo != model_->settings->hotkey) return;  // an answer for a shortcut no longer set
  const bool elsewhere = binding.outcome == DesktopBinding::Outcome::heldElsewhere;
  if (binding.outcome != DesktopBinding::Outcome::bound)
    printErrorLine("Vesk Launcher: hotkey " + combo.displayString() + " is unavailable" +
                   (elsewhere ? std::string() : ": " + binding.reason));
  model_->refusedHotkey.set(elsewhere ? std::optional<KeyCombo>(combo) : std::nullopt);
  model_->desktopHotkey.set(elsewhere ? std::nullopt : std::optional<DesktopBinding>(binding));
  // The first-run window's word on a missing tray says how the key reaches the panel now.
  if (onboardingWindow_ && !onboardingWindow_->notice().isEmpty()) onboardingWindow_->setNotice(noTrayNoticeNow().body);
}

void AppDelegate::showStatusItem() {
  if (!statusItem_) {
    statusMenu_ = std::make_unique<QMenu>();
    statusItem_ = std::make_unique<QSystemTrayIcon>();
    statusItem_->setToolTip("Vesk Launcher");
    statusItem_->setContextMenu(statusMenu_.get());
    // A click on the icon opens the menu too, as a right click does.
    QObject::connect(statusItem_.get(), &QSystemTrayIcon::activated, statusMenu_.get(),
                     [menu = statusMenu_.get()](QSystemTrayIcon::ActivationReason reason) {
                       if (reason == QSystemTrayIcon::Trigger) menu->popup(QCursor::pos());
                     });
  }
  statusItem_->setIcon(trayIcon(QApplication::palette()));
  if (statusItem_->isVisible()) return;
  statusItem_->show();
  // The tray docks the icon while the rest of the start goes on, rather than once the event
  // loop first runs.
  if (services_.sendDisplayRequests) services_.sendDisplayRequests();
}

void AppDelegate::followSession() {
  auto& s = services_;
  gnomeShortcuts_ = std::make_unique<GnomeShortcutKeeper>(model_->settings, s.customKeybindings, s.toggleCommand);
  SessionFacts facts = s.sessionFacts;
  facts.trayHost = s.trayHost.present();
  session_ = std::make_unique<SessionPublisher>(facts, model_->session, *gnomeShortcuts_);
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

void AppDelegate::followTray() {
  trayWatch_ = services_.trayHost.onChange(weakly(&AppDelegate::trayChanged));
  if (services_.trayHost.present() == false) sayNoTray();
}

void AppDelegate::trayChanged() {
  const std::optional<bool> present = services_.trayHost.present();
  session_->setTrayHost(present);
  if (!present) return;
  if (!*present) return sayNoTray();
  if (onboardingWindow_) onboardingWindow_->setNotice({});
  // Shown again, the icon docks in the tray that has just appeared.
  if (statusItem_) statusItem_->hide();
  rebuildStatusItem();
}

void AppDelegate::sayNoTray() {
  if (!model_->settings->showMenuBarIcon) return;  // the user asked for no icon
  const NoTrayNotice notice = noTrayNoticeNow();
  printErrorLine("Vesk Launcher: " + notice.body);
  services_.notifications.post(notice.title, notice.body);
  if (onboardingWindow_) onboardingWindow_->setNotice(notice.body);
}

NoTrayNotice AppDelegate::noTrayNoticeNow() const {
  const KeyCombo& hotkey = model_->settings->hotkey;
  const SessionAbilities& session = model_->session.get();
  // In a Wayland session the key reaches the application as the desktop lets it, whatever
  // became of the X11 grab.
  if (!session.wayland()) return noTrayNotice(hotkey, launcherHotkeyID_.has_value());
  const DesktopShortcut desktop{gnomeShortcuts_->command(), gnomeShortcuts_->added.get(), model_->desktopHotkey.get()};
  return shortcutReach(session, hotkey, desktop).reachesEverywhere ? noTrayNotice(hotkey, true)
                                                                   : noTrayNoticeUntilAdded(hotkey);
}

void AppDelegate::rebuildStatusItem() {
  if (!model_->settings->showMenuBarIcon) {
    statusItem_.reset();
    statusMenu_.reset();
    return;
  }
  showStatusItem();
  StatusMenuState state{model_->settings->hotkey, launcherHotkeyID_.has_value(), updates_.availableVersion.get()};
  StatusMenuActions actions{
      .showLauncher = weakly(&AppDelegate::showLauncher),
      .showPreferences = weakly(&AppDelegate::showPreferences),
      .checkForUpdates = [this] { updates_.checkForUpdates(); },
      .canCheckForUpdates = [this] { return updates_.isCheckForUpdatesEnabled(); },
      .resetLauncherPosition = weakly(&AppDelegate::resetLauncherPosition),
      .rebuildIndex = weakly(&AppDelegate::rebuildIndex),
      .quit = weakly(&AppDelegate::quit),
  };
  fillMenu(*statusMenu_, statusMenuRows(state, actions));
}

MainMenuActions AppDelegate::mainMenuActions() {
  return MainMenuActions{
      .closeWindow =
          [] {
            if (QWidget* window = QApplication::activeWindow()) window->close();
          },
      .quit = weakly(&AppDelegate::quit),
      .edit = [](const char* command) { sendToFocusWidget(command); },
      .checkForUpdates = [this] { updates_.checkForUpdates(); },
      .canCheckForUpdates = [this] { return updates_.isCheckForUpdatesEnabled(); },
      .showAbout =
          [this] {
            if (auto* view = dynamic_cast<PreferencesView*>(preferencesWindow_->centralWidget()))
              view->setSection(PreferencesSection::about);
          },
  };
}

std::map<PreferencesSection, PaneFactory> AppDelegate::paneFactories() {
  auto& s = services_;
  const AppListServices apps{s.catalog, s.iconTheme, s.symbols, s.filePicker};
  return {
      {PreferencesSection::general,
       generalPaneFactory(GeneralPaneServices{*model_, updates_, s.scheduler,
                                              ShortcutRecorderServices{*hotKeys_, s.alerts, s.symbols}, s.confirmer,
                                              apps, DesktopShortcutServices{*gnomeShortcuts_, s.textClipboard}})},
      {PreferencesSection::search,
       searchPaneFactory(SearchPaneServices{*model_, PathListServices{s.symbols, s.filePicker}})},
      {PreferencesSection::webSearches, webSearchPaneFactory(WebSearchPaneServices{*model_, s.symbols})},
      {PreferencesSection::snippets,
       snippetsPaneFactory(SnippetsPaneServices{*model_, expansionTapOf(*snippets_), s.inputTrust, s.confirmer, apps,
                                                QDir::tempPath().toStdString()})},
      {PreferencesSection::appearance,
       appearancePaneFactory(AppearancePaneServices{*model_, s.symbols, s.colorPicker, launcherShower_})},
      {PreferencesSection::clipboard, clipboardPaneFactory(ClipboardPaneServices{*model_, s.confirmer, apps})},
      {PreferencesSection::agents, agentsPaneFactory(AgentsPaneServices{*model_, s.symbols, s.textClipboard, s.opener,
                                                                        runningHelper(), claudeConfigFolder()})},
      {PreferencesSection::about, aboutPaneFactory(AboutPaneServices{updates_, s.opener})},
      {PreferencesSection::workflows,
       [this, recorder = ShortcutRecorderServices{*hotKeys_, s.alerts, s.symbols}]() -> QWidget* {
         return new WorkflowsPane(*model_, services_.confirmer, services_.symbols,
                                  inspectorFactory(InspectorServices{*model_, *workflows_, recorder}));
       }},
  };
}

void AppDelegate::showSettingsWindow() {
  if (!preferencesWindow_) {
    auto* view = new PreferencesView(*model_, services_.symbols, paneFactories());
    preferencesWindow_ = std::make_unique<SettingsWindow>(view, services_.preferences, mainMenuActions());
  }
  showWindow(*preferencesWindow_);
}

void AppDelegate::showOnboarding() {
  auto& s = services_;
  auto* content = new OnboardingView(
      OnboardingServices{*model_, s.scheduler, *hotKeys_, s.alerts, s.symbols, s.inputTrust, s.catalog, s.iconTheme,
                         s.icons, DesktopShortcutServices{*gnomeShortcuts_, s.textClipboard}},
      weakly(&AppDelegate::finishOnboarding));
  onboardingWindow_ =
      std::make_unique<OnboardingWindow>(content, weakly(&AppDelegate::quit), weakly(&AppDelegate::showPreferences));
  showWindow(*onboardingWindow_);
}

void AppDelegate::finishOnboarding() {
  model_->settings.modify([](AppSettings& settings) { settings.hasCompletedOnboarding = true; });
  if (auto window = std::move(onboardingWindow_)) {
    window->close();
    // The window may be inside its own event handler (its finish button): delete it later.
    window.release()->deleteLater();
  }
  showLauncher();
}

void AppDelegate::showWindow(QWidget& window) {
  window.show();
  onMainQueue([target = QPointer<QWidget>(&window)](AppDelegate&) {
    if (!target) return;
    if (target->isMinimized()) target->showNormal();
    target->raise();
    target->activateWindow();
  });
}

std::array<QWidget*, 2> AppDelegate::ownWindows() const { return {preferencesWindow_.get(), onboardingWindow_.get()}; }

ActivationPolicy AppDelegate::activationPolicy() const {
  for (QWidget* window : ownWindows()) {
    if (window && window->isVisible()) return ActivationPolicy::regular;
  }
  return ActivationPolicy::accessory;
}

}  // namespace vesk
