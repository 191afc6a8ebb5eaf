#include "platform/xdg/freedesktop_trash.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "foundation/path_text.hpp"
#include "platform/xdg/mount_boundary.hpp"
#include "platform/xdg/open_folder.hpp"
#include "platform/xdg/trash_item_deletion.hpp"

namespace vesk::xdg {

namespace {

constexpr std::string_view infoSuffix = ".trashinfo";

std::string systemWords(int error) { return std::generic_category().message(error); }

TrashProblem unreadable(const std::filesystem::path& folder, int error) {
  return {"", "The Trash in " + folder.string() + " could not be read: " + systemWords(error)};
}

// Whether the item `name` is still in the trash's files/ (open as `items`, or not open where
// there is none): where that cannot be told, it counts as there.
bool stillTrashed(const OpenFolder& items, const std::string& name) {
  struct stat info {};
  return items.isOpen() &&
         (::fstatat(items.descriptor(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT);
}

// Deletes what the trash's folder `part` ("files" or "info") holds, its names read a batch at a
// time and deleted as read. An entry in info/ stands for the item its name less ".trashinfo"
// names, and stays while that item is in files/, so that the Trash still lists what stayed
// there (and nothing of the items that stayed need be remembered). False when the folder could
// not be read (a problem then) or the deletion was asked to stop.
bool emptyPart(const OpenFolder& trash, const std::filesystem::path& trashPath, const MountBoundary& boundary,
               const char* part, TrashProblemList& problems, const std::stop_token& stop,
               const TrashObserver& observer) {
  OpenFolder folder = openFolderAt(trash.descriptor(), part);
  if (!folder.isOpen()) {
    if (errno == ENOENT) return true;
    problems.add(unreadable(trashPath / part, errno));
    return false;
  }
  const auto opened = look(folder.descriptor(), "");
  if (!opened) {
    problems.add(unreadable(trashPath / part, errno));
    return false;
  }
  if (!boundary.holds(*opened)) {
    problems.add(
        {"", "The Trash in " + (trashPath / part).string() + " was left alone: another file system is mounted there",
         true});
    return false;
  }
  const bool entries = std::string_view(part) == "info";
  const OpenFolder items = entries ? openFolderAt(trash.descriptor(), "files") : OpenFolder();
  if (entries && !items.isOpen() && errno != ENOENT) {
    problems.add(unreadable(trashPath / "files", errno));  // no entry can be told to be one whose item went
    return false;
  }
  FolderListing listing;
  listing.readFrom(folder.descriptor());
  for (;;) {
    if (stop.stop_requested()) return false;
    const auto batch = listing.next();
    if (!batch) {
      problems.add(unreadable(trashPath / part, errno));
      return false;
    }
    if (observer.answered) observer.answered();
    if (batch->empty()) return true;
    if (observer.batchRead) observer.batchRead(folder.descriptor());
    for (const FolderName& entry : *batch) {
      if (stop.stop_requested()) return false;
      const std::string name(entry.name);
      const std::string item =
          entries && name.ends_with(infoSuffix) ? name.substr(0, name.size() - infoSuffix.size()) : name;
      if (entries) {
        const bool stayed = stillTrashed(items, item);
        if (observer.answered) observer.answered();
        if (stayed) continue;
      }
      deleteTrashItem(folder.descriptor(), name, item, boundary, problems, stop, observer);
    }
  }
}

}  // namespace

std::filesystem::path homeTrashFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && dataHome[0] == '/') return std::filesystem::path(dataHome) / "Trash";
  return std::filesystem::path(path::homeDirectory()) / ".local/share/Trash";
}

std::optional<TrashFolder> homeTrashOf(const std::filesystem::path& homeTrash, uid_t user) {
  // The home trash may be a link to where the user keeps it; the others never are.
  std::error_code error;
  std::filesystem::path home = std::filesystem::canonical(homeTrash, error);
  struct stat info {};
  if (error || ::lstat(home.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != user) return std::nullopt;
  return TrashFolder{std::move(home), info.st_dev, info.st_ino};
}

std::vector<TrashFolder> trashFoldersOn(const std::filesystem::path& topdir, uid_t user) {
  std::vector<TrashFolder> out;
  struct stat info {};
  auto take = [&](const std::filesystem::path& folder) {
    if (::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == user)
      out.push_back({folder, info.st_dev, info.st_ino});
  };
  const std::string uid = std::to_string(user);
  const std::filesystem::path shared = topdir / ".Trash";
  if (::lstat(shared.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX) != 0) take(shared / uid);
  take(topdir / (".Trash-" + uid));
  return out;
}

std::optional<TrashPlace> trashPlaceOf(const std::filesystem::path& item, const std::filesystem::path& homeTrash,
                                       uid_t user) {
  if (item.parent_path().filename() != "files") return std::nullopt;
  const std::filesystem::path folder = item.parent_path().parent_path();
  const std::string uid = std::to_string(user);
  if (folder.filename() == ".Trash-" + uid) return TrashPlace{false, folder.parent_path()};
  if (folder.filename() == uid && folder.parent_path().filename() == ".Trash")
    return TrashPlace{false, folder.parent_path().parent_path()};
  std::error_code unlike;
  if (folder == homeTrash || std::filesystem::equivalent(folder, homeTrash, unlike)) return TrashPlace{true, {}};
  return std::nullopt;
}

std::vector<TrashProblem> emptyTrashFolder(const std::filesystem::path& trash, std::stop_token stop,
                                           const TrashObserver& observer) {
  TrashProblemList problems;
  OpenFolder folder(::open(trash.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!folder.isOpen()) {
    if (errno != ENOENT) problems.add(unreadable(trash, errno));
    return std::move(problems).taken();
  }
  const auto boundary = MountBoundary::of(folder.descriptor(), trash);
  if (!boundary) {
    problems.add({"", "The Trash in " + trash.string() +
                          " was left alone: the system does not tell where file systems are mounted."});
    return std::move(problems).taken();
  }
  // Where files/ could not be read to its end, no entry in info/ can be told to be one whose item went.
  if (emptyPart(folder, trash, *boundary, "files", problems, stop, observer) &&
      emptyPart(folder, trash, *boundary, "info", problems, stop, observer)) {
    // A cache of the sizes of trashed folders, which is made again from what is there.
    ::unlinkat(folder.descriptor(), "directorysizes", 0);
  }
  return std::move(problems).taken();
}

}  // namespace vesk::xdg
