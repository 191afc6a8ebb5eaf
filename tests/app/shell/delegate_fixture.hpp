#pragma once
// The application delegate over in-memory seams: a fresh data folder, a hand-moved clock,
// shortcuts "another program" may hold, a login item in memory and the application's own
// settings in a file of the test. start() runs the start-up; restart() quits (saving every
// store) and starts a new delegate over the same folder, as the next launch would.
#include <memory>

#include <QMenu>
#include <QSettings>

#include <gtest/gtest.h>

#include "app/app_delegate.hpp"
#include "platform/testing/fake_active_application.hpp"
#include "platform/testing/fake_file_metadata_search.hpp"
#include "platform/testing/fake_file_types.hpp"
#include "platform/testing/fake_folder_watcher.hpp"
#include "platform/testing/fake_hot_key_grabber.hpp"
#include "platform/testing/fake_icon_theme.hpp"
#include "platform/testing/fake_key_tap.hpp"
#include "platform/testing/fake_scheduler.hpp"
#include "platform/testing/fake_secure_fields.hpp"
#include "platform/testing/fake_tray_host.hpp"
#include "platform/testing/fixed_color_scheme.hpp"
#include "platform/testing/fixed_input_trust.hpp"
#include "platform/testing/memory_app_catalog.hpp"
#include "platform/testing/memory_clipboard.hpp"
#include "platform/testing/memory_custom_keybindings.hpp"
#include "platform/testing/memory_login_items.hpp"
#include "platform/testing/memory_text_clipboard.hpp"
#include "platform/testing/recording_desktop_opener.hpp"
#include "platform/testing/recording_key_poster.hpp"
#include "platform/testing/recording_notifications.hpp"
#include "platform/testing/recording_process_launcher.hpp"
#include "platform/testing/recording_status_notifier_item.hpp"
#include "platform/testing/recording_symbol_icons.hpp"
#include "platform/testing/recording_workspace.hpp"
#include "platform/testing/scripted_alerts.hpp"
#include "platform/testing/scripted_color_picker.hpp"
#include "platform/testing/scripted_confirmer.hpp"
#include "platform/testing/scripted_file_picker.hpp"
#include "support/temp_folder.hpp"

namespace vesk::testing {

using namespace std::chrono_literals;

class DelegateTest : public ::testing::Test {
 protected:
  AppServices services() {
    return AppServices{
        .dataFolder = home_ / "data",
        .scheduler = scheduler_,
        .folderWatcher = watcher_,
        .inputTrust = trust_,
        .hotKeyGrabber = grabber_,
        .clipboard = clipboard_,
        .applications = applications_,
        .keyTap = tap_,
        .secureFields = secureFields_,
        .keys = keys_,
        .workspace = workspace_,
        .notifications = notifications_,
        .alerts = alerts_,
        .loginItems = loginItems_,
        .updateFeed = UpdateFeed{},
        .updaterFactory = UpdaterFactory{},
        .symbols = symbols_,
        .confirmer = confirmer_,
        .catalog = catalog_,
        .iconTheme = icons_,
        .filePicker = picker_,
        .colorPicker = colorPicker_,
        .opener = opener_,
        .textClipboard = textClipboard_,
        .icons = iconProvider_,
        .fileIndex = files_,
        .processes = processes_,
        .fileTypes = fileTypes_,
        .colorScheme = colorScheme_,
        .trayHost = trayHost_,
        .customKeybindings = keybindings_,
        .preferences = preferences_,
        .thumbnailCache = home_ / "thumbnails",
        .dataFolderRefusal = dataFolderRefusal_,
        .sessionFacts = sessionFacts_,
        .askGlobalShortcutsPortal = sessionFacts_.wayland ? std::function([this](std::function<void(bool)> answer) {
          portalAnswer_ = std::move(answer);
        })
                                                          : nullptr,
        .launcherCommand = launcherCommand_,
    };
  }

  // As the program starts: the tray icon first, then the delegate with the services.
  AppDelegate& start() {
    statusItem_ = std::make_unique<StatusItem>(
        [this] {
          if (displayRequestsSent_) displayRequestsSent_();
        },
        busItem_);
    AppServices made = services();
    AppDelegate::putUpTrayIcon(*statusItem_, made.dataFolder);
    delegate_ = std::make_unique<AppDelegate>(std::move(made), *statusItem_);
    delegate_->applicationDidFinishLaunching();
    delegate_->startServices();
    settle();
    return *delegate_;
  }
  AppDelegate& restart() {
    delegate_->applicationWillTerminate();
    delegate_.reset();
    return start();
  }
  // Runs the work handed to the next turn of the event loop.
  void settle() { scheduler_.advance(0ms); }
  // Lets the time pass after which a missing tray is said.
  void waitOutTrayGrace() { scheduler_.advance(TrayFollower::kNoTrayGrace); }
  AppModel& model() { return *delegate_->model(); }
  void changeSettings(const std::function<void(AppSettings&)>& edit) {
    model().settings.modify(edit);
    settle();
  }

  // The status menu's rows as they read, separators as "-".
  std::vector<std::string> statusMenuTitles() const {
    std::vector<std::string> titles;
    for (QAction* action : delegate_->statusItem().menu()->actions()) {
      titles.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    }
    return titles;
  }
  QAction* statusMenuRow(int index) const { return delegate_->statusItem().menu()->actions().at(index); }

  TempFolder home_;
  std::optional<std::string> dataFolderRefusal_;  // as start-up found the usual data folder
  std::function<void()> displayRequestsSent_;     // called where the program would flush them
  SessionFacts sessionFacts_;                     // an X11 session unless a test says otherwise
  std::string launcherCommand_ = "VeskLauncher";  // as a shell runs the launcher
  std::function<void(bool)> portalAnswer_;        // answers whether the GlobalShortcuts portal is there
  FakeScheduler scheduler_;
  FakeFolderWatcher watcher_;
  FixedInputTrust trust_;
  FakeHotKeyGrabber grabber_;
  MemoryClipboard clipboard_;
  FakeActiveApplicationTracker applications_;
  FakeKeyTap tap_;
  FakeSecureFields secureFields_;
  RecordingKeyPoster keys_;
  RecordingWorkspace workspace_;
  RecordingNotifications notifications_;
  ScriptedAlerts alerts_;
  MemoryLoginItems loginItems_;
  RecordingSymbolIcons symbols_;
  ScriptedConfirmer confirmer_;
  MemoryAppCatalog catalog_;
  FakeIconTheme icons_;
  ScriptedFilePicker picker_;
  ScriptedColorPicker colorPicker_;
  RecordingDesktopOpener opener_;
  MemoryTextClipboard textClipboard_;
  FakeFileMetadataSearch files_;
  RecordingProcessLauncher processes_{scheduler_};
  FakeFileTypes fileTypes_;
  IconProvider iconProvider_{fileTypes_, icons_};
  FixedColorScheme colorScheme_;
  FakeTrayHost trayHost_;
  MemoryCustomKeybindings keybindings_;
  QSettings preferences_{QString::fromStdString((home_ / "preferences.ini").string()), QSettings::IniFormat};
  RecordingStatusNotifierItem busItem_;     // no tray on the session bus unless a test says so
  std::unique_ptr<StatusItem> statusItem_;  // outlives the delegate, as in the program
  std::unique_ptr<AppDelegate> delegate_;
};

}  // namespace vesk::testing
