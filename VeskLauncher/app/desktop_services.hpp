#pragma once
// The real seams of the running application: X11, GIO, D-Bus and Qt behind the interfaces
// AppServices names. Made once in main() after the QApplication and kept until the event
// loop has ended, past the delegate. Main thread only.
#include <memory>

#include <QSettings>

#include "app/app_services.hpp"
#include "app/input_routes.hpp"
#include "app/on_screen_notices.hpp"
#include "foundation/data_folder.hpp"
#include "launcher/icons/provider_symbol_icons.hpp"
#include "platform/dbus/atspi_secure_fields.hpp"
#include "platform/dbus/dbus_notifications.hpp"
#include "platform/dbus/gnome_shell_version.hpp"
#include "platform/dbus/portal_color_scheme.hpp"
#include "platform/dbus/portal_global_shortcuts.hpp"
#include "platform/display_session.hpp"
#include "platform/expected_key_events.hpp"
#include "platform/file_index/indexed_file_search.hpp"
#include "platform/file_index/live_file_index.hpp"
#include "platform/gio/gio_custom_keybindings.hpp"
#include "platform/gio/gio_file_types.hpp"
#include "platform/gio/gio_workspace.hpp"
#include "platform/qt/qt_alerts.hpp"
#include "platform/qt/qt_clipboard.hpp"
#include "platform/qt/qt_color_picker.hpp"
#include "platform/qt/qt_confirmer.hpp"
#include "platform/qt/qt_desktop_opener.hpp"
#include "platform/qt/qt_file_picker.hpp"
#include "platform/qt/qt_folder_watcher.hpp"
#include "platform/qt/qt_icon_theme.hpp"
#include "platform/qt/qt_process_launcher.hpp"
#include "platform/qt/qt_scheduler.hpp"
#include "platform/qt/qt_text_clipboard.hpp"
#include "platform/wayland/data_control_clipboard.hpp"
#include "platform/wayland/wayland_connection.hpp"
#include "platform/x11/x11_hot_key_grabber.hpp"
#include "platform/x11/x11_input_trust.hpp"
#include "platform/x11/x11_key_tap.hpp"
#include "platform/x11/x11_tray_host.hpp"
#include "platform/xdg/autostart_login_items.hpp"
#include "platform/xdg/xdg_app_catalog.hpp"

namespace vesk {

// The application's id: the name of its desktop entry, installed and started at login, of its
// icon and of its metadata, and the name it owns on the session bus.
inline constexpr const char* kDesktopFileID = "io.github.VeskLauncher";

class DesktopServices {
 public:
  // Over the data folder chosen at start; what no notification server shows goes to the tray
  // icon's message or a window of ours. `statusItem` outlives the services.
  DesktopServices(Paths::DataFolderChoice data, StatusItem& statusItem);
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;

  AppServices services();

 private:
  Paths::DataFolderChoice data_;
  QtScheduler scheduler_;
  QtFolderWatcher folderWatcher_;
  X11InputTrust inputTrust_;
  X11HotKeyGrabber hotKeyGrabber_;
  // In a Wayland session, where the desktop's GlobalShortcuts portal binds the shortcuts for
  // every window and the X11 grab serves X11 windows until it has.
  std::unique_ptr<PortalGlobalShortcuts> portalShortcuts_;
  // The application's own connection in a Wayland session; none in an X11 session.
  std::unique_ptr<wayland::WaylandConnection> wayland_ =
      thisDisplaySession().isWayland() ? wayland::WaylandConnection::connect() : nullptr;
  QtClipboard clipboard_;
  // Where the compositor offers data control: the clipboard as followed through it, over
  // clipboard_ for writes. Elsewhere clipboard_ alone, which follows X11's clipboard (in a
  // Wayland session, Xwayland's, which the compositor keeps in step).
  std::unique_ptr<wayland::DataControlClipboard> dataControlClipboard_;
  ExpectedKeyEvents expectedKeys_;
  X11KeyTap keyTap_{expectedKeys_};
  AtSpiSecureFields secureFields_;
  InputRoutes input_{expectedKeys_, thisDisplaySession().isWayland(), wayland_.get(), data_.folder};
  GioWorkspace workspace_;
  OnScreenNotices onScreenNotices_;
  DBusNotifications notifications_{QDBusConnection::sessionBus(), onScreenNotices_};
  QtAlerts alerts_;
  AutostartLoginItems loginItems_;
  ProviderSymbolIcons symbols_;
  QtConfirmer confirmer_;
  XdgAppCatalog catalog_;
  QtIconTheme iconTheme_;
  QtFilePicker filePicker_;
  QtColorPicker colorPicker_;
  QtDesktopOpener opener_;
  QtTextClipboard textClipboard_;
  fileindex::LiveFileIndex fileIndex_;
  fileindex::IndexedFileSearch fileSearch_{fileIndex_};
  QtProcessLauncher processes_;
  GioFileTypes fileTypes_;
  PortalColorScheme colorScheme_;
  X11TrayHost trayHost_;
  GioCustomKeybindings customKeybindings_;
  GnomeShellVersion gnomeShell_;
  QSettings preferences_;
};

}  // namespace vesk
