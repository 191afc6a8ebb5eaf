#pragma once
// Every trash folder emptied in a child process of its own, which holds nothing of the
// application's: a file system that never answers (a dead network share) can hold that process
// in the kernel for good, where no signal reaches it, and the application still ends, its bus
// name and data folder free. Any thread but the main one: the call lasts as long as the
// emptying, or, once `stop` is asked, until the child is killed.
#include <filesystem>
#include <optional>
#include <stop_token>
#include <vector>

#include "platform/mount_table.hpp"
#include "platform/workspace.hpp"

namespace vesk::xdg {

// As emptyEveryTrash() for the trash folders of the home trash and of `mountPoints` (nothing
// where the mount table could not be read). Once `stop`
// is asked the child is killed; what it had told by then is returned. A child stuck in the file
// system keeps this call waiting on a pipe, where the process's end can still end the thread.
std::vector<TrashProblem> emptyEveryTrashApart(const std::filesystem::path& homeTrash,
                                               const std::optional<std::vector<MountedFileSystem>>& fileSystems,
                                               const std::stop_token& stop);

}  // namespace vesk::xdg
