/*
 * Fills a table of function pointers from the GIO library at run time, so that the program need
 * not link against it. The first call of `gio()` runs `openLibrary`, which looks up each function
 * by its exported name, checks once that the lookups are complete and returns the table. Later
 * calls return the same table without any lookup. A failure does not reach the callers: the reason
 * is printed and the process aborts, so code holding the table need not check its pointers.
 */
#include "platform/gio/gio_library.hpp"

#include <cstdlib>
#include <string>

#include "foundation/standard_error.hpp"
#include "platform/run_time_library.hpp"

namespace vesk {
namespace {

// Being `noreturn`, it lets `openLibrary` go on after its check as if the table were complete.
[[noreturn]] void fail(const std::string& why) {
  printErrorLine("Vesk Launcher: GIO cannot be loaded: " + why);
  std::abort();
}

// Each line pairs a field with the exported name as text, and the compiler cannot check that the
// two belong together: a wrong but existing name would be called with the wrong signature. A field
// added to `GioLibrary` needs its line here too, as without one it stays null from the `{}` below
// and the completeness check cannot know of it.
GioLibrary openLibrary() {
  RunTimeLibrary library("libgio-2.0.so.0");
  GioLibrary functions{};
  // The GObject functions are asked of the same handle: GIO depends on GObject, and a symbol
  // lookup through a handle also covers the library's dependencies.
  library.find(functions.objectUnref, "g_object_unref");
  library.find(functions.signalConnectData, "g_signal_connect_data");
  library.find(functions.signalHandlerDisconnect, "g_signal_handler_disconnect");
  library.find(functions.typeCheckInstanceIsA, "g_type_check_instance_is_a");
  library.find(functions.appInfoMonitorGet, "g_app_info_monitor_get");
  library.find(functions.appInfoGetAll, "g_app_info_get_all");
  library.find(functions.appInfoGetAllForType, "g_app_info_get_all_for_type");
  library.find(functions.appInfoGetDefaultForType, "g_app_info_get_default_for_type");
  library.find(functions.appInfoGetId, "g_app_info_get_id");
  library.find(functions.appInfoGetName, "g_app_info_get_name");
  library.find(functions.appInfoGetDisplayName, "g_app_info_get_display_name");
  library.find(functions.appInfoGetIcon, "g_app_info_get_icon");
  library.find(functions.appInfoLaunch, "g_app_info_launch");
  library.find(functions.appInfoLaunchDefaultForUri, "g_app_info_launch_default_for_uri");
  // The usual cast and type-check macros call the `_get_type` functions by name, which would need
  // linking. Their pointers are kept here instead, and the answers go to `isA`.
  library.find(functions.desktopAppInfoGetType, "g_desktop_app_info_get_type");
  library.find(functions.desktopAppInfoNew, "g_desktop_app_info_new");
  library.find(functions.desktopAppInfoNewFromFilename, "g_desktop_app_info_new_from_filename");
  library.find(functions.desktopAppInfoGetFilename, "g_desktop_app_info_get_filename");
  library.find(functions.desktopAppInfoGetStartupWmClass, "g_desktop_app_info_get_startup_wm_class");
  library.find(functions.desktopAppInfoGetCategories, "g_desktop_app_info_get_categories");
  library.find(functions.themedIconGetType, "g_themed_icon_get_type");
  library.find(functions.themedIconGetNames, "g_themed_icon_get_names");
  library.find(functions.fileIconGetType, "g_file_icon_get_type");
  library.find(functions.fileIconGetFile, "g_file_icon_get_file");
  library.find(functions.fileNewForPath, "g_file_new_for_path");
  library.find(functions.fileNewForUri, "g_file_new_for_uri");
  library.find(functions.fileGetPath, "g_file_get_path");
  library.find(functions.fileGetUri, "g_file_get_uri");
  library.find(functions.fileQueryInfo, "g_file_query_info");
  library.find(functions.fileInfoGetContentType, "g_file_info_get_content_type");
  library.find(functions.fileInfoGetIcon, "g_file_info_get_icon");
  library.find(functions.fileInfoGetDisplayName, "g_file_info_get_display_name");
  library.find(functions.fileInfoGetName, "g_file_info_get_name");
  library.find(functions.fileInfoGetAttributeString, "g_file_info_get_attribute_string");
  library.find(functions.fileTrash, "g_file_trash");
  library.find(functions.fileEnumerateChildren, "g_file_enumerate_children");
  library.find(functions.fileEnumeratorNextFile, "g_file_enumerator_next_file");
  // The `G_IO_ERROR` macro expands to a direct call of this function, so code that compares error
  // domains has to take the domain from the table.
  library.find(functions.ioErrorQuark, "g_io_error_quark");
  library.find(functions.contentTypeGuess, "g_content_type_guess");
  library.find(functions.contentTypeIsA, "g_content_type_is_a");
  library.find(functions.contentTypeGetDescription, "g_content_type_get_description");
  library.find(functions.volumeMonitorGet, "g_volume_monitor_get");
  library.find(functions.volumeMonitorGetMounts, "g_volume_monitor_get_mounts");
  library.find(functions.mountCanEject, "g_mount_can_eject");
  // Starts the ejection and returns at once; the function on the next line collects the result
  // inside the callback. The D-Bus connection and call functions further down come in the same
  // pairs.
  library.find(functions.mountEjectWithOperation, "g_mount_eject_with_operation");
  library.find(functions.mountEjectWithOperationFinish, "g_mount_eject_with_operation_finish");
  // The source, lookup and unref functions let a caller find out whether a schema is installed
  // before making settings from it.
  library.find(functions.settingsSchemaSourceGetDefault, "g_settings_schema_source_get_default");
  library.find(functions.settingsSchemaSourceLookup, "g_settings_schema_source_lookup");
  library.find(functions.settingsSchemaUnref, "g_settings_schema_unref");
  library.find(functions.settingsNewFull, "g_settings_new_full");
  library.find(functions.settingsIsWritable, "g_settings_is_writable");
  library.find(functions.settingsGetStrv, "g_settings_get_strv");
  library.find(functions.settingsSetStrv, "g_settings_set_strv");
  library.find(functions.settingsGetString, "g_settings_get_string");
  library.find(functions.settingsSetString, "g_settings_set_string");
  library.find(functions.settingsReset, "g_settings_reset");
  library.find(functions.cancellableNew, "g_cancellable_new");
  library.find(functions.cancellableCancel, "g_cancellable_cancel");
  library.find(functions.dbusConnectionNewForAddress, "g_dbus_connection_new_for_address");
  library.find(functions.dbusConnectionNewForAddressFinish, "g_dbus_connection_new_for_address_finish");
  library.find(functions.dbusConnectionClose, "g_dbus_connection_close");
  library.find(functions.dbusConnectionCall, "g_dbus_connection_call");
  library.find(functions.dbusConnectionCallFinish, "g_dbus_connection_call_finish");
  library.find(functions.dbusConnectionSignalSubscribe, "g_dbus_connection_signal_subscribe");
  library.find(functions.dbusConnectionSignalUnsubscribe, "g_dbus_connection_signal_unsubscribe");
  // Checked after all the lookups and before the table is handed out, so no caller ever sees a
  // table that failed the check.
  if (!library.complete()) fail(library.failure());
  // `library` is a local, while the pointers copied out are used until the program ends, so the
  // library has to stay loaded after this function returns.
  library.keep();
  return functions;
}

}  // namespace

// Threads that arrive during the first call wait until the table is filled. The table holds
// nothing but raw pointers and has no destructor to run, so destructors of other static objects
// can still call through it at exit.
const GioLibrary& gio() {
  static const GioLibrary functions = openLibrary();  // thread-safe, once
  return functions;
}

}  // namespace vesk
