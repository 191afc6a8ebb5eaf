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

// What an emptying tells as it goes; each call comes between two of its steps, and either may be
// left empty.
struct TrashObserver {
  // A batch of names was read in the folder open as `folder`; none of them is handled yet.
  std::function<void(int folder)> batchRead;
  // The file system answered the emptying: a batch of names read, a name looked at, a folder
  // opened, a deletion done or refused.
  std::function<void()> answered;
};

// Deletes `name` in the trash's folder open as `top` (files/ or info/) with all it holds; a link
// goes, what it leads to stays. `shown` is the item's name in the Trash, which the problems
// written to `problems` begin with. Once `stop` is asked the walk ends where it is. True when
// the item is gone.
bool deleteTrashItem(int top, const std::string& name, const std::string& shown, const MountBoundary& boundary,
                     TrashProblemList& problems, const std::stop_token& stop, const TrashObserver& observer);

}  // namespace vesk::xdg
