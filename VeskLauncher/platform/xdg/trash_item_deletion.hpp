#pragma once
// Deletes one trashed item with everything it holds, however deep and however large its
// folders, through the descriptors of its folders. No link is followed; nothing on another
// mount (another file system, or a bind mount of the same one) is entered or removed; nothing
// is deleted in a folder that no longer lies inside the trash folder the walk began in (moved
// out meanwhile, as a file manager's Restore does). The walk keeps its own list of the folders
// it is in rather than recursing, reads their names a batch at a time, and holds a few
// descriptors open whatever the depth. Any thread.
#include <functional>
#include <stop_token>
#include <string>

#include "platform/xdg/mount_boundary.hpp"
#include "platform/xdg/trash_problem_list.hpp"

namespace vesk::xdg {

// Told of each batch of names an emptying reads, with the descriptor of the folder they are in,
// before any of them is handled. Whatever it does happens between two steps of the emptying.
using TrashBatchObserver = std::function<void(int folder)>;

// Deletes `name` in the trash's folder open as `top` (files/ or info/) with all it holds; a link
// goes, what it leads to stays. `shown` is the item's name in the Trash, which the problems
// written to `problems` begin with. Once `stop` is asked the walk ends where it is. True when
// the item is gone.
bool deleteTrashItem(int top, const std::string& name, const std::string& shown, const MountBoundary& boundary,
                     TrashProblemList& problems, const std::stop_token& stop, const TrashBatchObserver& observer);

}  // namespace vesk::xdg
