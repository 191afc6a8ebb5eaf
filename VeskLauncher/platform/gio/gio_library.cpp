#include "platform/gio/gio_library.hpp"

#include <dlfcn.h>

#include <cstdlib>
#include <string>

#include "foundation/standard_error.hpp"

namespace vesk {
namespace {

[[noreturn]] void fail(const std::string& why) {
  printErrorLine("Vesk Launcher: GIO cannot be loaded: " + why);
  std::abort();
}

GioLibrary openLibrary() {
  void* library = ::dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!library) fail(::dlerror());
  auto find = [library]<class Function>(Function& function, const char* name) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    if (!function) fail(std::string(name) + " is missing");
  };
  GioLibrary functions{};
  find(functions.objectUnref, "g_object_unref");
  find(functions.signalConnectData, "g_signal_connect_data");
  find(functions.signalHandlerDisconnect, "g_signal_handler_disconnect");
  find(functions.typeCheckInstanceIsA, "g_type_check_instance_is_a");
  find(functions.appInfoMonitorGet, "g_app_info_monitor_get");
  find(functions.appInfoGetAll, "g_app_info_get_all");
  find(functions.appInfoGetAllForType, "g_app_info_get_all_for_type");
  find(functions.appInfoGetDefaultForType, "g_app_info_get_default_for_type");
  find(functions.appInfoGetId, "g_app_info_get_id");
  find(functions.appInfoGetName, "g_app_info_get_name");
  find(functions.appInfoGetDisplayName, "g_app_info_get_display_name");
  find(functions.appInfoGetIcon, "g_app_info_get_icon");
  find(functions.appInfoLaunch, "g_app_info_launch");
  find(functions.appInfoLaunchDefaultForUri, "g_app_info_launch_default_for_uri");
  find(functions.desktopAppInfoGetType, "g_desktop_app_info_get_type");
  find(functions.desktopAppInfoNew, "g_desktop_app_info_new");
  find(functions.desktopAppInfoNewFromFilename, "g_desktop_app_info_new_from_filename");
  find(functions.desktopAppInfoGetFilename, "g_desktop_app_info_get_filename");
  find(functions.desktopAppInfoGetStartupWmClass, "g_desktop_app_info_get_startup_wm_class");
  find(functions.themedIconGetType, "g_themed_icon_get_type");
  find(functions.themedIconGetNames, "g_themed_icon_get_names");
  find(functions.fileIconGetType, "g_file_icon_get_type");
  find(functions.fileIconGetFile, "g_file_icon_get_file");
  find(functions.fileNewForPath, "g_file_new_for_path");
  find(functions.fileNewForUri, "g_file_new_for_uri");
  find(functions.fileGetPath, "g_file_get_path");
  find(functions.fileGetUri, "g_file_get_uri");
  find(functions.fileGetChild, "g_file_get_child");
  find(functions.fileQueryInfo, "g_file_query_info");
  find(functions.fileInfoGetContentType, "g_file_info_get_content_type");
  find(functions.fileInfoGetIcon, "g_file_info_get_icon");
  find(functions.fileInfoGetDisplayName, "g_file_info_get_display_name");
  find(functions.fileInfoGetName, "g_file_info_get_name");
  find(functions.fileTrash, "g_file_trash");
  find(functions.fileDelete, "g_file_delete");
  find(functions.fileEnumerateChildren, "g_file_enumerate_children");
  find(functions.fileEnumeratorNextFile, "g_file_enumerator_next_file");
  find(functions.ioErrorQuark, "g_io_error_quark");
  find(functions.contentTypeGuess, "g_content_type_guess");
  find(functions.contentTypeIsA, "g_content_type_is_a");
  find(functions.contentTypeGetDescription, "g_content_type_get_description");
  find(functions.volumeMonitorGet, "g_volume_monitor_get");
  find(functions.volumeMonitorGetMounts, "g_volume_monitor_get_mounts");
  find(functions.mountCanEject, "g_mount_can_eject");
  find(functions.mountEjectWithOperation, "g_mount_eject_with_operation");
  find(functions.mountEjectWithOperationFinish, "g_mount_eject_with_operation_finish");
  return functions;
}

}  // namespace

const GioLibrary& gio() {
  static const GioLibrary functions = openLibrary();  // thread-safe, once
  return functions;
}

}  // namespace vesk
