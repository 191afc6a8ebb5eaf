/*
 * Claims the data folder by trying its instance lock once, without a retry, and tells the user
 * when that fails.
 */
#include "app/instance_lock.hpp"

#include "foundation/standard_error.hpp"

namespace vesk {

std::optional<DataFolderLock> claimDataFolder(const std::filesystem::path& folder, Alerts& alerts, SayTaken say) {
  auto lock = DataFolderLock::tryAcquire(folder, DataFolderLock::kInstanceFileName);
  if (lock) return lock;
  // Printed before any message, so the reason is out even while the message waits for the user.
  printErrorLine("Vesk Launcher: another copy is already running with the data folder " + folder.string() +
                 ", so this one ends.");
  // Returns before the alert, which would hold up a scripted start.
  if (say == SayTaken::onStandardError) return std::nullopt;
  alerts.inform(AlertText{"Vesk Launcher is already running",
                          "Another copy of Vesk Launcher is using the data folder " + folder.string() +
                              ", so this one closes. Use the copy that is running, or quit it before starting "
                              "Vesk Launcher again."});
  return std::nullopt;
}

}  // namespace vesk
