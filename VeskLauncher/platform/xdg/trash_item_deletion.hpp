#pragma once
// Deletes one trashed item with everything it holds, however deep, through the descriptors of
// its folders. No link is followed; nothing on another mount (another file system, or a bind
// mount of the same one) is entered or removed; the walk keeps its own list of the folders it
// is in rather than recursing, and holds a few descriptors open whatever the depth. Any thread.
#include <stop_token>
#include <string>
#include <vector>

#include "platform/workspace.hpp"
#include "platform/xdg/mount_boundary.hpp"

namespace vesk::xdg {

// Deletes `name` in the trash's folder open as `top` (files/ or info/) with all it holds; a link
// goes, what it leads to stays. `shown` is the item's name in the Trash, which the problems
// written to `problems` begin with. Once `stop` is asked the walk ends where it is. True when
// the item is gone.
bool deleteTrashItem(int top, const std::string& name, const std::string& shown, const MountBoundary& boundary,
                     std::vector<TrashProblem>& problems, const std::stop_token& stop);

}  // namespace vesk::xdg
