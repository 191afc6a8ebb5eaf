// GIO first: its headers use names that Qt defines as macros.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include "platform/gio/gio_workspace.hpp"

#include "platform/desktop_entry.hpp"
#include "platform/gio/glib_ownership.hpp"

#include <filesystem>
#include <thread>

#include "foundation/path_text.hpp"

namespace vesk {
namespace {

using glib::Ptr;

// The failure a GIO call left in `error` (which it frees), or nothing when there is none.
// GIO says "not supported" when no application handles the type or the scheme; the user is
// told so in terms of `name`, what they asked to open (a file's name, an address).
std::optional<OpenFailure> failure(GError* error, const std::string& what, const std::string& name) {
  if (!error) return std::nullopt;
  OpenFailure out{g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED)
                      ? "No application can open \u201c" + name + "\u201d."
                      : what + " could not be opened: " + error->message};
  g_error_free(error);
  return out;
}

std::optional<OpenFailure> launch(GAppInfo* app, const std::vector<std::string>& paths, const std::string& what) {
  GList* files = nullptr;
  for (auto it = paths.rbegin(); it != paths.rend(); ++it)
    files = g_list_prepend(files, g_file_new_for_path(it->c_str()));
  GError* error = nullptr;
  g_app_info_launch(app, files, nullptr, &error);
  g_list_free_full(files, g_object_unref);
  return failure(error, what, what);
}

std::optional<OpenFailure> launchDefault(const std::string& uri, const std::string& what, const std::string& name) {
  GError* error = nullptr;
  g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error);
  return failure(error, what, name);
}

std::string fileURI(const std::string& path) {
  Ptr<GFile> file(g_file_new_for_path(path.c_str()));
  return glib::taken(g_file_get_uri(file.get()));
}

}  // namespace

std::optional<OpenFailure> GioWorkspace::openApplication(const std::string& entryPath) {
  Ptr<GDesktopAppInfo> app(g_desktop_app_info_new_from_filename(entryPath.c_str()));
  if (!app) return OpenFailure{entryPath + " is not an application that can be started."};
  return launch(G_APP_INFO(app.get()), {}, entryPath);
}

std::optional<OpenFailure> GioWorkspace::openURL(const std::string& url) {
  if (url.starts_with(kSettingsPaneScheme)) {
    std::string id = url.substr(kSettingsPaneScheme.size());
    Ptr<GDesktopAppInfo> app(g_desktop_app_info_new(id.c_str()));
    if (!app) return OpenFailure{"No installed application has the id " + id + "."};
    return launch(G_APP_INFO(app.get()), {}, id);
  }
  return launchDefault(url, url, url);
}

std::optional<OpenFailure> GioWorkspace::openFile(const std::string& path,
                                                  const std::optional<std::string>& desktopFileID) {
  if (desktopFileID) {
    Ptr<GDesktopAppInfo> app(g_desktop_app_info_new(desktopFileName(*desktopFileID).c_str()));
    if (app) return launch(G_APP_INFO(app.get()), {path}, path);
  }
  const std::string name = std::filesystem::path(path).filename().string();
  return launchDefault(fileURI(path), path, name.empty() ? path : name);
}

std::optional<OpenFailure> GioWorkspace::openFileWithApplication(const std::string& path,
                                                                 const std::string& entryPath) {
  Ptr<GDesktopAppInfo> app(g_desktop_app_info_new_from_filename(entryPath.c_str()));
  if (!app) return OpenFailure{entryPath + " is not an application that can be started."};
  return launch(G_APP_INFO(app.get()), {path}, path);
}

std::vector<ApplicationChoice> GioWorkspace::applicationsForFile(const std::string& path) {
  Ptr<GFile> file(g_file_new_for_path(path.c_str()));
  Ptr<GFileInfo> info(
      g_file_query_info(file.get(), G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE, G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
  if (!info) return {};
  const char* type = g_file_info_get_content_type(info.get());
  if (!type) return {};
  std::vector<ApplicationChoice> out;
  GList* apps = g_app_info_get_all_for_type(type);
  for (GList* item = apps; item; item = item->next) {
    auto* app = static_cast<GAppInfo*>(item->data);
    if (!G_IS_DESKTOP_APP_INFO(app)) continue;
    const char* filename = g_desktop_app_info_get_filename(G_DESKTOP_APP_INFO(app));
    if (!filename) continue;
    out.push_back(ApplicationChoice{g_app_info_get_display_name(app), filename});
  }
  g_list_free_full(apps, g_object_unref);
  return out;
}

void GioWorkspace::reveal(const std::string& path) { askFileManager("ShowItems", path); }

void GioWorkspace::showProperties(const std::string& path) { askFileManager("ShowItemProperties", path); }

void GioWorkspace::preview(const std::string& path) {
  fileManager_.preview(QString::fromStdString(fileURI(path)), [this, path] { openFile(path, std::nullopt); });
}

void GioWorkspace::askFileManager(const char* method, const std::string& path) {
  fileManager_.call(QString::fromLatin1(method), QString::fromStdString(fileURI(path)),
                    [this, parent = path::deletingLastPathComponent(path)] {
                      if (!parent.empty()) openFile(parent, std::nullopt);
                    });
}

std::optional<OpenFailure> GioWorkspace::moveToTrash(const std::string& path) {
  Ptr<GFile> file(g_file_new_for_path(path.c_str()));
  GError* error = nullptr;
  if (g_file_trash(file.get(), nullptr, &error)) return std::nullopt;
  OpenFailure out{path + " could not be moved to the Trash: " + error->message};
  g_error_free(error);
  return out;
}

void GioWorkspace::emptyTrash() {
  // A full Trash can take long to delete; the main thread does not wait for it.
  std::thread([] {
    Ptr<GFile> trash(g_file_new_for_uri("trash:///"));
    Ptr<GFileEnumerator> entries(g_file_enumerate_children(trash.get(), G_FILE_ATTRIBUTE_STANDARD_NAME,
                                                           G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS, nullptr, nullptr));
    if (!entries) return;
    while (GFileInfo* info = g_file_enumerator_next_file(entries.get(), nullptr, nullptr)) {
      Ptr<GFileInfo> owned(info);
      Ptr<GFile> child(g_file_get_child(trash.get(), g_file_info_get_name(info)));
      g_file_delete(child.get(), nullptr, nullptr);
    }
  }).detach();
}

void GioWorkspace::ejectAll() {
  Ptr<GVolumeMonitor> monitor(g_volume_monitor_get());
  GList* mounts = g_volume_monitor_get_mounts(monitor.get());
  for (GList* item = mounts; item; item = item->next) {
    auto* mount = static_cast<GMount*>(item->data);
    if (!g_mount_can_eject(mount)) continue;
    g_mount_eject_with_operation(
        mount, G_MOUNT_UNMOUNT_NONE, nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer) {
          g_mount_eject_with_operation_finish(G_MOUNT(source), result, nullptr);
        },
        nullptr);
  }
  g_list_free_full(mounts, g_object_unref);
}

}  // namespace vesk
