/*
 * Connects an updater built by a factory to observable settings and state that the rest of the
 * program can read. Setting changes flow to the updater once it exists; its stored settings, last
 * check date and readiness flow back through start() and the session callbacks. Without an
 * updater, a check request shows a text, chosen by installation kind, saying where updates come
 * from.
 */
#include "services/update_controller.hpp"

namespace vesk {

// configured_ is computed from feed_, not from the moved-from parameter, so feed_ must be declared
// before it. alerts_ is a reference and must outlive the controller.
UpdateController::UpdateController(UpdateFeed feed, UpdaterFactory factory, Alerts& alerts)
    : feed_(std::move(feed)), factory_(std::move(factory)), alerts_(alerts), configured_(feed_.isConfigured()) {
  passSettingsToUpdater();
}

void UpdateController::passSettingsToUpdater() {
  cancellables_.push_back(automaticallyChecks.subscribe([this](bool on) {
    if (updater_) updater_->setAutomaticallyChecksForUpdates(on);
  }));
  cancellables_.push_back(automaticallyDownloads.subscribe([this](bool on) {
    if (updater_) updater_->setAutomaticallyDownloadsUpdates(on);
  }));
}

void UpdateController::start() {
  // A second call after success does nothing, while a factory that returned null leaves updater_
  // empty, so a later call tries again.
  if (!configured_ || updater_ || !factory_) return;
  updater_ = factory_(feed_, *this);
  if (!updater_) return;
  automaticallyChecks.set(updater_->automaticallyChecksForUpdates());
  automaticallyDownloads.set(updater_->automaticallyDownloadsUpdates());
  lastCheck.set(updater_->lastUpdateCheckDate());
  cancellables_.push_back(updater_->observeCanCheckForUpdates([this](bool canCheck) {
    canCheckForUpdates.set(canCheck);
    lastCheck.set(updater_ ? updater_->lastUpdateCheckDate() : std::nullopt);
  }));
}

void UpdateController::checkForUpdates() {
  if (!updater_) {
    alerts_.inform(updatesOffText(feed_));
    return;
  }
  updater_->checkForUpdates();
}

// Without a configured feed the command stays enabled, so that choosing it can show the
// explanation in checkForUpdates().
bool UpdateController::isCheckForUpdatesEnabled() const { return configured_ ? canCheckForUpdates.get() : true; }

// The version stored here lasts until the user attends to the update or the session ends.
void UpdateController::willHandleShowingUpdate(bool handleShowingUpdate, const std::string& displayVersion) {
  // When the updater shows the update itself, its own window comes forward.
  if (!handleShowingUpdate) availableVersion.set(displayVersion);
}

void UpdateController::didReceiveUserAttention() { availableVersion.set(std::nullopt); }

void UpdateController::willFinishUpdateSession() {
  availableVersion.set(std::nullopt);
  lastCheck.set(updater_ ? updater_->lastUpdateCheckDate() : std::nullopt);
}

std::string updatesFrom(const Installation& installation) {
  switch (installation.kind) {
    // Leaves the switch for the general package sentence below.
    case Installation::Kind::systemPackage: break;
    case Installation::Kind::buildFolder:
      return "This copy of Vesk Launcher runs from the build folder " + installation.folder.string() +
             ": it is updated when you build newer sources there.";
    case Installation::Kind::prefix:
      return "This copy of Vesk Launcher is installed in " + installation.folder.string() +
             ": it is updated when you install a newer version there.";
  }
  return "Vesk Launcher is updated with the package you installed it from, through your system's software updates.";
}

AlertText updatesOffText(const UpdateFeed& feed) {
  std::string informative = updatesFrom(feed.installation) + " This copy does not update itself.";
  if (!feed.downloadSite.empty()) informative += " New versions are also announced at " + feed.downloadSite + ".";
  return AlertText{"Updates come from your system", informative};
}

}  // namespace vesk
