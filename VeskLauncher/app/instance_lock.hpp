#pragma once
// One running application per data folder, with a session bus or without one: the running
// application holds the data folder's instance lock until it ends, and a later start on the
// same folder is told that another copy uses it. Main thread only.
#include <filesystem>
#include <optional>

#include "foundation/data_folder_lock.hpp"
#include "platform/alerts.hpp"

namespace vesk {

// Where a start that finds the data folder taken says so.
enum class SayTaken {
  onStandardError,  // a request of a script's or a desktop shortcut's, which must end at once
  inAMessageToo     // a plain start (the menu entry, the login item), which the user looks at
};

// The instance lock of `folder`, held; nothing when another process holds it, after saying
// so on standard error and, as `say` asks, in a message the user answers. The caller then
// ends.
std::optional<DataFolderLock> claimDataFolder(const std::filesystem::path& folder, Alerts& alerts, SayTaken say);

}  // namespace vesk
