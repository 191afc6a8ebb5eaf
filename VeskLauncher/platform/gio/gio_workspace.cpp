// GIO first: its headers use names that Qt defines as macros.
#include "platform/gio/glib_ownership.hpp"

#include "platform/gio/gio_workspace.hpp"

#include "platform/desktop_entry.hpp"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

#include "foundation/path_text.hpp"
#include "platform/xdg/freedesktop_trash.hpp"
#include "platform/xdg/proc_mount_table.hpp"
#include "platform/xdg/trash_emptying_process.hpp"
#include "platform/xdg/trash_mounts.hpp"

namespace vesk {
namespace {

using glib::Ptr;

// The failure a GIO call left in `error` (which it frees), or nothing when there is none.
// GIO says "not supported" when no application handles the type or the scheme; the user is
// told so in terms of `name`, what they asked to open (a file's name, an address).
std::optional<OpenFailure> failure(GError* error, const std::string& what, const std::string& name) {
  if (!error) return std::nullopt;
  OpenFailure out{g_error_matches(error, gio().ioErrorQuark(), G_IO_ERROR_NOT_SUPPORTED)
                      ? "No application can open \u201c" + name + "\u201d."
                      : what + " could not be opened: " + error->message};
  g_error_free(error);
  return out;
}

std::optional<OpenFailure> launch(GDesktopAppInfo* entry, const std::vector<std::string>& paths,
                                  const std::string& what) {
  const GioLibrary& g = gio();
  GList* files = nullptr;
  for (auto it = paths.rbegin(); it != paths.rend(); ++it) files = g_list_prepend(files, g.fileNewForPath(it->c_str()));
  GError* error = nullptr;
  g.appInfoLaunch(reinterpret_cast<GAppInfo*>(entry), files, nullptr, &error);
  g_list_free_full(files, g.objectUnref);
  return failure(error, what, what);
}

std::optional<OpenFailure> launchDefault(const std::string& uri, const std::string& what, const std::string& name) {
  GError* error = nullptr;
  gio().appInfoLaunchDefaultForUri(uri.c_str(), nullptr, &error);
  return failure(error, what, name);
}

std::string fileURI(const std::string& path) {
  Ptr<GFile> file(gio().fileNewForPath(path.c_str()));
  return glib::taken(gio().fileGetUri(file.get()));
}

// The mount table with more places whose Trash is to be emptied, each once.
class WithTrashPlaces final : public MountTable {
 public:
  WithTrashPlaces(const MountTable& mounts, std::vector<std::filesystem::path> places)
      : mounts_(mounts), places_(std::move(places)) {}
  std::optional<std::vector<MountedFileSystem>> fileSystems() const override {
    auto systems = mounts_.fileSystems();
    if (!systems) return systems;
    for (const std::filesystem::path& place : places_) {
      auto known = [&](const MountedFileSystem& system) { return system.point == place; };
      // A place GIO names that the kernel's table does not: its type is not known.
      if (std::none_of(systems->begin(), systems->end(), known)) systems->push_back({place, ""});
    }
    return systems;
  }

 private:
  const MountTable& mounts_;
  std::vector<std::filesystem::path> places_;
};

// How long GIO's trash:/// is given to list the Trash: gvfs's service may itself wait on a
// share that does not answer.
constexpr std::chrono::seconds gioTrashListingBound{5};

// Cancels a GIO call once a bound has passed or `stop` is asked, unless this goes first.
class CancelledAfter {
 public:
  CancelledAfter(GCancellable* cancellable, std::chrono::seconds bound, const std::stop_token& stop)
      : asked_(stop, [cancellable] { gio().cancellableCancel(cancellable); }),
        clock_([this, cancellable, bound](const std::stop_token& gone) {
          std::mutex mutex;
          std::condition_variable_any never;
          std::unique_lock lock(mutex);
          never.wait_for(lock, gone, bound, [] { return false; });
          if (gone.stop_requested()) return;
          passed_ = true;
          gio().cancellableCancel(cancellable);
        }) {}

  bool passed() const { return passed_; }

 private:
  std::stop_callback<std::function<void()>> asked_;
  std::atomic<bool> passed_ = false;
  std::jthread clock_;
};

// Where GIO's trash:/// (gvfs, where it runs) has trashed items: for an item in the Trash of a
// mounted file system (`<place>/.Trash-<uid>/files/…`, `<place>/.Trash/<uid>/files/…`), that
// place. An item neither there nor in the home trash is named in `problems`, as is a listing
// that did not end within its bound. Nothing where GIO serves no trash:///.
std::optional<std::vector<std::filesystem::path>> trashPlacesThroughGio(const std::filesystem::path& homeTrash,
                                                                        std::vector<TrashProblem>& problems,
                                                                        const std::stop_token& stop) {
  const GioLibrary& g = gio();
  Ptr<GFile> trash(g.fileNewForUri("trash:///"));
  const Ptr<GCancellable> cancellable(g.cancellableNew());
  const CancelledAfter bound(cancellable.get(), gioTrashListingBound, stop);
  const std::string unanswered = "The desktop's Trash service did not answer within " +
                                 std::to_string(gioTrashListingBound.count()) +
                                 " seconds, so only the drives the system lists had their Trash emptied.";
  GError* error = nullptr;
  Ptr<GFileEnumerator> entries(g.fileEnumerateChildren(trash.get(),
                                                       G_FILE_ATTRIBUTE_STANDARD_NAME
                                                       "," G_FILE_ATTRIBUTE_STANDARD_DISPLAY_NAME
                                                       "," G_FILE_ATTRIBUTE_STANDARD_TARGET_URI,
                                                       G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS, cancellable.get(), &error));
  if (!entries) {
    g_error_free(error);
    if (bound.passed()) problems.push_back({"", unanswered});
    return std::nullopt;
  }
  std::vector<std::filesystem::path> places;
  while (!stop.stop_requested()) {
    Ptr<GFileInfo> info(g.fileEnumeratorNextFile(entries.get(), cancellable.get(), &error));
    if (!info) {
      if (bound.passed()) {
        problems.push_back({"", unanswered});
      } else if (error && !stop.stop_requested()) {
        problems.push_back({"", std::string("The Trash could not be read to its end: ") + error->message});
      }
      break;
    }
    const char* target = g.fileInfoGetAttributeString(info.get(), G_FILE_ATTRIBUTE_STANDARD_TARGET_URI);
    std::filesystem::path item;
    if (target) {
      Ptr<GFile> file(g.fileNewForUri(target));
      item = glib::taken(g.fileGetPath(file.get()));
    }
    const auto place = xdg::trashPlaceOf(item, homeTrash, ::getuid());
    if (!place) {
      const char* shown = g.fileInfoGetDisplayName(info.get());
      problems.push_back(
          {shown ? shown : g.fileInfoGetName(info.get()), "It is not in a Trash that can be emptied here"});
    }
    if (place && !place->home && std::find(places.begin(), places.end(), place->mountPoint) == places.end())
      places.push_back(place->mountPoint);
  }
  if (error) g_error_free(error);
  return places;
}

// Empties the Trash straight on the file systems: the home trash first, as nothing on its way
// looks at another file system, then each mounted file system's, and those where GIO's
// trash:/// lists items. GIO is asked where the Trash is, never to delete: its deletion goes
// through whatever is mounted inside a trashed folder. The deleting is done in child processes,
// which a share that never answers may hold for good: one that is silent is left, and named.
std::vector<TrashProblem> emptyTrashNow(const std::filesystem::path& homeTrash, const MountTable& mounts,
                                        xdg::MountTrashChildren& children, const std::stop_token& stop) {
  std::vector<TrashProblem> problems = xdg::emptyHomeTrashApart(homeTrash, stop);
  if (stop.stop_requested()) return problems;
  const auto places = trashPlacesThroughGio(homeTrash, problems, stop);
  const WithTrashPlaces known(mounts, places.value_or(std::vector<std::filesystem::path>{}));
  std::vector<TrashProblem> left =
      xdg::emptyMountTrashesApart(known.fileSystems(), xdg::noTrashMountPoints(), children, stop);
  problems.insert(problems.end(), std::make_move_iterator(left.begin()), std::make_move_iterator(left.end()));
  return problems;
}

}  // namespace

GioWorkspace::GioWorkspace(std::shared_ptr<const MountTable> mounts)
    : mounts_(mounts ? std::move(mounts) : std::make_shared<ProcMountTable>()),
      trashChildren_(std::make_shared<xdg::MountTrashChildren>()) {}

GioWorkspace::~GioWorkspace() = default;

std::optional<OpenFailure> GioWorkspace::openApplication(const std::string& entryPath) {
  Ptr<GDesktopAppInfo> app(gio().desktopAppInfoNewFromFilename(entryPath.c_str()));
  if (!app) return OpenFailure{entryPath + " is not an application that can be started."};
  return launch(app.get(), {}, entryPath);
}

std::optional<OpenFailure> GioWorkspace::openURL(const std::string& url) {
  if (url.starts_with(kSettingsPaneScheme)) {
    std::string id = url.substr(kSettingsPaneScheme.size());
    Ptr<GDesktopAppInfo> app(gio().desktopAppInfoNew(id.c_str()));
    if (!app) return OpenFailure{"No installed application has the id " + id + "."};
    return launch(app.get(), {}, id);
  }
  return launchDefault(url, url, url);
}

std::optional<OpenFailure> GioWorkspace::openFile(const std::string& path,
                                                  const std::optional<std::string>& desktopFileID) {
  if (desktopFileID) {
    const std::string id = desktopFileName(*desktopFileID);
    Ptr<GDesktopAppInfo> app(gio().desktopAppInfoNew(id.c_str()));
    if (!app) return OpenFailure{"No application \u201c" + id + "\u201d on this computer"};
    return launch(app.get(), {path}, path);
  }
  const std::string name = std::filesystem::path(path).filename().string();
  return launchDefault(fileURI(path), path, name.empty() ? path : name);
}

std::optional<OpenFailure> GioWorkspace::openFileWithApplication(const std::string& path,
                                                                 const std::string& entryPath) {
  Ptr<GDesktopAppInfo> app(gio().desktopAppInfoNewFromFilename(entryPath.c_str()));
  if (!app) return OpenFailure{entryPath + " is not an application that can be started."};
  return launch(app.get(), {path}, path);
}

std::vector<ApplicationChoice> GioWorkspace::applicationsForFile(const std::string& path) {
  const GioLibrary& g = gio();
  Ptr<GFile> file(g.fileNewForPath(path.c_str()));
  Ptr<GFileInfo> info(
      g.fileQueryInfo(file.get(), G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE, G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
  if (!info) return {};
  const char* type = g.fileInfoGetContentType(info.get());
  if (!type) return {};
  std::vector<ApplicationChoice> out;
  GList* apps = g.appInfoGetAllForType(type);
  for (GList* item = apps; item; item = item->next) {
    auto* app = static_cast<GAppInfo*>(item->data);
    if (!g.isA(app, g.desktopAppInfoGetType())) continue;
    const char* filename = g.desktopAppInfoGetFilename(reinterpret_cast<GDesktopAppInfo*>(app));
    if (!filename) continue;
    out.push_back(ApplicationChoice{g.appInfoGetDisplayName(app), filename});
  }
  g_list_free_full(apps, g.objectUnref);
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
  Ptr<GFile> file(gio().fileNewForPath(path.c_str()));
  GError* error = nullptr;
  if (gio().fileTrash(file.get(), nullptr, &error)) return std::nullopt;
  OpenFailure out{path + " could not be moved to the Trash: " + error->message};
  g_error_free(error);
  return out;
}

void GioWorkspace::emptyTrash(std::function<void(std::vector<TrashProblem>)> done) {
  // A full Trash takes long to delete; the main thread does not wait for it. The emptying owns
  // what it reads, as it may outlive the workspace.
  emptyings_.start([mounts = mounts_, children = trashChildren_, homeTrash = xdg::homeTrashFolder()](
                       std::stop_token stop) { return emptyTrashNow(homeTrash, *mounts, *children, stop); },
                   std::move(done));
}

void GioWorkspace::ejectAll() {
  const GioLibrary& g = gio();
  Ptr<GVolumeMonitor> monitor(g.volumeMonitorGet());
  GList* mounts = g.volumeMonitorGetMounts(monitor.get());
  for (GList* item = mounts; item; item = item->next) {
    auto* mount = static_cast<GMount*>(item->data);
    if (!g.mountCanEject(mount)) continue;
    g.mountEjectWithOperation(
        mount, G_MOUNT_UNMOUNT_NONE, nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer) {
          gio().mountEjectWithOperationFinish(reinterpret_cast<GMount*>(source), result, nullptr);
        },
        nullptr);
  }
  g_list_free_full(mounts, g.objectUnref);
}

}  // namespace vesk
