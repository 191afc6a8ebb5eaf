#pragma once
// The GIO and GObject functions the desktop's forms call, opened the first time one is needed
// instead of when the application starts: loading GIO and the libraries it brings (GObject,
// GModule, libmount, libselinux, libffi) took about 4 ms of a 65 ms start, and nothing before
// the tray icon needs them. GLib itself comes with Qt and is linked as usual.
// Any thread; the library is opened once.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

namespace vesk {

struct GioLibrary {
  // GObject
  decltype(&g_object_unref) objectUnref;
  decltype(&g_signal_connect_data) signalConnectData;
  decltype(&g_signal_handler_disconnect) signalHandlerDisconnect;
  decltype(&g_type_check_instance_is_a) typeCheckInstanceIsA;
  // Applications
  decltype(&g_app_info_monitor_get) appInfoMonitorGet;
  decltype(&g_app_info_get_all) appInfoGetAll;
  decltype(&g_app_info_get_all_for_type) appInfoGetAllForType;
  decltype(&g_app_info_get_default_for_type) appInfoGetDefaultForType;
  decltype(&g_app_info_get_id) appInfoGetId;
  decltype(&g_app_info_get_name) appInfoGetName;
  decltype(&g_app_info_get_display_name) appInfoGetDisplayName;
  decltype(&g_app_info_get_icon) appInfoGetIcon;
  decltype(&g_app_info_launch) appInfoLaunch;
  decltype(&g_app_info_launch_default_for_uri) appInfoLaunchDefaultForUri;
  decltype(&g_desktop_app_info_get_type) desktopAppInfoGetType;
  decltype(&g_desktop_app_info_new) desktopAppInfoNew;
  decltype(&g_desktop_app_info_new_from_filename) desktopAppInfoNewFromFilename;
  decltype(&g_desktop_app_info_get_filename) desktopAppInfoGetFilename;
  decltype(&g_desktop_app_info_get_startup_wm_class) desktopAppInfoGetStartupWmClass;
  decltype(&g_desktop_app_info_get_categories) desktopAppInfoGetCategories;
  // Icons
  decltype(&g_themed_icon_get_type) themedIconGetType;
  decltype(&g_themed_icon_get_names) themedIconGetNames;
  decltype(&g_file_icon_get_type) fileIconGetType;
  decltype(&g_file_icon_get_file) fileIconGetFile;
  // Files
  decltype(&g_file_new_for_path) fileNewForPath;
  decltype(&g_file_new_for_uri) fileNewForUri;
  decltype(&g_file_get_path) fileGetPath;
  decltype(&g_file_get_uri) fileGetUri;
  decltype(&g_file_query_info) fileQueryInfo;
  decltype(&g_file_info_get_content_type) fileInfoGetContentType;
  decltype(&g_file_info_get_icon) fileInfoGetIcon;
  decltype(&g_file_info_get_display_name) fileInfoGetDisplayName;
  decltype(&g_file_info_get_name) fileInfoGetName;
  decltype(&g_file_info_get_attribute_string) fileInfoGetAttributeString;
  decltype(&g_file_trash) fileTrash;
  decltype(&g_file_enumerate_children) fileEnumerateChildren;
  decltype(&g_file_enumerator_next_file) fileEnumeratorNextFile;
  decltype(&g_io_error_quark) ioErrorQuark;
  // Content types
  decltype(&g_content_type_guess) contentTypeGuess;
  decltype(&g_content_type_is_a) contentTypeIsA;
  decltype(&g_content_type_get_description) contentTypeGetDescription;
  // Removable media
  decltype(&g_volume_monitor_get) volumeMonitorGet;
  decltype(&g_volume_monitor_get_mounts) volumeMonitorGetMounts;
  decltype(&g_mount_can_eject) mountCanEject;
  decltype(&g_mount_eject_with_operation) mountEjectWithOperation;
  decltype(&g_mount_eject_with_operation_finish) mountEjectWithOperationFinish;
  // Settings
  decltype(&g_settings_schema_source_get_default) settingsSchemaSourceGetDefault;
  decltype(&g_settings_schema_source_lookup) settingsSchemaSourceLookup;
  decltype(&g_settings_schema_unref) settingsSchemaUnref;
  decltype(&g_settings_new_full) settingsNewFull;
  decltype(&g_settings_is_writable) settingsIsWritable;
  decltype(&g_settings_get_strv) settingsGetStrv;
  decltype(&g_settings_set_strv) settingsSetStrv;
  decltype(&g_settings_get_string) settingsGetString;
  decltype(&g_settings_set_string) settingsSetString;
  decltype(&g_settings_reset) settingsReset;

  // D-Bus connections of our own (the accessibility bus)
  decltype(&g_cancellable_new) cancellableNew;
  decltype(&g_cancellable_cancel) cancellableCancel;
  decltype(&g_dbus_connection_new_for_address) dbusConnectionNewForAddress;
  decltype(&g_dbus_connection_new_for_address_finish) dbusConnectionNewForAddressFinish;
  decltype(&g_dbus_connection_close) dbusConnectionClose;
  decltype(&g_dbus_connection_call) dbusConnectionCall;
  decltype(&g_dbus_connection_call_finish) dbusConnectionCallFinish;
  decltype(&g_dbus_connection_signal_subscribe) dbusConnectionSignalSubscribe;
  decltype(&g_dbus_connection_signal_unsubscribe) dbusConnectionSignalUnsubscribe;

  // Whether `object` is an instance of `type` (one of the *GetType functions' answers).
  bool isA(gpointer object, GType type) const {
    return object && typeCheckInstanceIsA(static_cast<GTypeInstance*>(object), type);
  }
};

// The functions. GIO ships with GLib, which the program has loaded already; should it still be
// missing, the program ends with a line saying so, as the loader would have at start.
const GioLibrary& gio();

}  // namespace vesk
