#pragma once
// Everything of the system the application delegate works through, as references to seams
// that outlive it: DesktopServices holds the real ones, the tests in-memory doubles. The
// delegate builds the model, the services and the windows over these. Main thread only.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <QSettings>

#include "launcher/icons/icon_provider.hpp"

#include "platform/active_application.hpp"
#include "platform/alerts.hpp"
#include "platform/app_catalog.hpp"
#include "platform/clipboard.hpp"
#include "platform/color_picker.hpp"
#include "platform/color_scheme.hpp"
#include "platform/confirmer.hpp"
#include "platform/custom_keybindings.hpp"
#include "platform/desktop_opener.hpp"
#include "platform/file_metadata_query.hpp"
#include "platform/file_picker.hpp"
#include "platform/file_types.hpp"
#include "platform/folder_watcher.hpp"
#include "platform/hot_key_grabber.hpp"
#include "platform/icon_theme.hpp"
#include "platform/input_trust.hpp"
#include "platform/key_poster.hpp"
#include "platform/key_tap.hpp"
#include "platform/login_items.hpp"
#include "platform/notifications.hpp"
#include "platform/process_launcher.hpp"
#include "platform/scheduler.hpp"
#include "platform/secure_fields.hpp"
#include "platform/session_abilities.hpp"
#include "platform/symbol_icons.hpp"
#include "platform/text_clipboard.hpp"
#include "platform/tray_host.hpp"
#include "platform/updater.hpp"
#include "platform/workspace.hpp"

namespace vesk {

struct AppServices {
  std::filesystem::path dataFolder;
  Scheduler& scheduler;
  FolderWatcher& folderWatcher;
  InputTrust& inputTrust;
  HotKeyGrabber& hotKeyGrabber;
  Clipboard& clipboard;
  ActiveApplicationTracker& applications;
  KeyTap& keyTap;
  // Password fields of other applications, which the snippet expander feeds nothing of.
  SecureFieldWatch& secureFields;
  KeyPoster& keys;
  Workspace& workspace;
  Notifications& notifications;
  Alerts& alerts;
  LoginItems& loginItems;
  UpdateFeed updateFeed;
  UpdaterFactory updaterFactory;
  // The settings window's seams.
  SymbolIcons& symbols;
  Confirmer& confirmer;
  AppCatalog& catalog;
  const IconTheme& iconTheme;
  FilePicker& filePicker;
  ColorPicker& colorPicker;
  DesktopOpener& opener;
  TextClipboard& textClipboard;
  // The launcher's seams.
  IconProvider& icons;
  FileMetadataSearch& fileIndex;
  ProcessLauncher& processes;
  const FileTypes& fileTypes;
  // Every window follows it while it runs.
  ColorScheme& colorScheme;
  // Whether the desktop has a tray for the icon; without one the application says how to reach it.
  TrayHost& trayHost;
  // GNOME's keyboard shortcuts, which hold the launcher's where the user adds it there.
  CustomKeybindings& customKeybindings;
  // The application's own settings (outside the data folder): the launcher panel's moved
  // position and the settings window's frame.
  QSettings& preferences;
  std::filesystem::path thumbnailCache;
  // Why the usual data folder was refused and a temporary one serves instead; shown at start.
  std::optional<std::string> dataFolderRefusal = std::nullopt;
  // What the session says of itself at start: an X11 session unless told otherwise.
  SessionFacts sessionFacts = {};
  // Asks GNOME Shell's major version, which comes later (nothing where none answers); none
  // where nothing is asked.
  std::function<void(std::function<void(std::optional<int>)>)> askGnomeShellVersion = nullptr;
  // Asks whether the desktop's portal offers GlobalShortcuts, answered once it is known (at
  // once where it is); none where nothing is asked.
  std::function<void(std::function<void(bool)>)> askGlobalShortcutsPortal = nullptr;
  // The launcher as a shell runs it: its name where that name on PATH is this program, else
  // its whole path; a desktop's own shortcut runs it with --toggle, and the words on reaching
  // Settings without a tray name it with --settings.
  std::string launcherCommand = "VeskLauncher";
};

}  // namespace vesk
