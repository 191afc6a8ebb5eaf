#pragma once
// The Trash in the freedesktop.org layout (files/ and info/ in each trash folder), emptied
// straight on the file systems, for where no desktop service (gvfs) does it: the home trash
// and each mounted file system's, one trash folder at a time. Nothing here follows a symbolic link, nor enters or
// removes anything mounted inside a Trash (another file system, or a bind mount of any folder), however deep the
// trashed folders go. Any thread; the calls last as long as the deletions, so the application makes them off the main
// thread.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <stop_token>
#include <vector>

#include "platform/workspace.hpp"
#include "platform/xdg/trash_item_deletion.hpp"

namespace vesk::xdg {

// ${XDG_DATA_HOME:-~/.local/share}/Trash; an XDG_DATA_HOME that is not an absolute path
// counts as unset.
std::filesystem::path homeTrashFolder();

// A trash folder found, and what it is, so that a folder two mounts show counts once.
struct TrashFolder {
  std::filesystem::path path;
  dev_t device = 0;
  ino_t inode = 0;
};

// The home trash where it is a folder of `user`'s own; the path with links resolved, as the
// user may keep it elsewhere.
std::optional<TrashFolder> homeTrashOf(const std::filesystem::path& homeTrash, uid_t user);

// The trash folders `user` has on the file system mounted at `topdir`: `topdir/.Trash/<uid>`
// (only where `topdir/.Trash` is a folder, not a link, with the sticky bit set, so that no other
// user can have put it there) and `topdir/.Trash-<uid>`, each a folder of the user's own and
// not a link. These looks are the first that reach that file system.
std::vector<TrashFolder> trashFoldersOn(const std::filesystem::path& topdir, uid_t user);

// Where an item that GIO's trash:/// lists lies, as a trash folder is found: in the home trash,
// or in the Trash of the file system mounted on `mountPoint` (the item is
// `<mountPoint>/.Trash-<uid>/files/<name>` or `<mountPoint>/.Trash/<uid>/files/<name>`).
struct TrashPlace {
  bool home = false;
  std::filesystem::path mountPoint;  // when not in the home trash
  bool operator==(const TrashPlace&) const = default;
};
// Nothing for an item anywhere else.
std::optional<TrashPlace> trashPlaceOf(const std::filesystem::path& item, const std::filesystem::path& homeTrash,
                                       uid_t user);

// Deletes what the trash folder holds: each item in files/ with all it holds, then the entries
// in info/ but those of the items that stayed, so that the Trash still lists them, and the
// folder sizes the Trash keeps. Returns what could not be deleted (the first hundred problems
// and a count of the rest), what was left because something is mounted there, and what was
// moved out of the Trash meanwhile. Once `stop` is asked it ends where it is; `observer` is
// told of each batch of names read and of each answer of the file system.
std::vector<TrashProblem> emptyTrashFolder(const std::filesystem::path& trash, std::stop_token stop = {},
                                           const TrashObserver& observer = {});

}  // namespace vesk::xdg
