#pragma once
// The Trash in the freedesktop.org layout (files/ and info/ in each trash folder), emptied
// straight on the file systems, for where no desktop service (gvfs) does it: the home trash
// and each mounted file system's. Nothing here follows a symbolic link, nor enters or removes
// anything mounted inside a Trash (another file system, or a bind mount of any folder), however
// deep the trashed folders go. Any thread; the calls last as long as the deletions, so the
// application makes them off the main thread.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <stop_token>
#include <vector>

#include "platform/mount_table.hpp"
#include "platform/workspace.hpp"
#include "platform/xdg/trash_item_deletion.hpp"

namespace vesk::xdg {

// ${XDG_DATA_HOME:-~/.local/share}/Trash; an XDG_DATA_HOME that is not an absolute path
// counts as unset.
std::filesystem::path homeTrashFolder();

// The trash folders `user` has: the home trash, then for each mount point `topdir/.Trash/<uid>`
// (only where `topdir/.Trash` is a folder, not a link, with the sticky bit set, so that no other
// user can have put it there) and `topdir/.Trash-<uid>`. Each is a folder of the user's own and,
// but for the home trash, not a link; each folder counts once however many mounts show it.
std::vector<std::filesystem::path> trashFolders(const std::filesystem::path& homeTrash,
                                                const std::vector<std::filesystem::path>& mountPoints, uid_t user);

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
// told of each batch of names read.
std::vector<TrashProblem> emptyTrashFolder(const std::filesystem::path& trash, std::stop_token stop = {},
                                           const TrashBatchObserver& observer = {});

// Every trash folder of this process's user emptied, the home trash first.
std::vector<TrashProblem> emptyEveryTrash(const std::filesystem::path& homeTrash, const MountTable& mounts,
                                          std::stop_token stop = {});

}  // namespace vesk::xdg
