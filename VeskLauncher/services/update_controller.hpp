#pragma once
// The application's side of self-updating: whether this build updates itself at all, the
// updater's settings and state as published values for the settings window and the status
// menu, and "Check for Updates…". Main thread only; one for the application, started once
// by the application delegate.
#include <optional>
#include <string>

#include "base/published.hpp"
#include "platform/alerts.hpp"
#include "platform/updater.hpp"

namespace vesk {

class UpdateController final : public UpdateUserDriver {
 public:
  // An empty factory means the platform has no updater: the build then behaves as one that
  // is not configured.
  UpdateController(UpdateFeed feed, UpdaterFactory factory, Alerts& alerts);
  UpdateController(const UpdateController&) = delete;
  UpdateController& operator=(const UpdateController&) = delete;

  bool isConfigured() const { return configured_; }
  const UpdateFeed& feed() const { return feed_; }
  bool hasUpdater() const { return updater_ != nullptr; }

  Published<bool> canCheckForUpdates{false};
  Published<std::optional<Date>> lastCheck;
  // The version of an update waiting for the user's attention; the status menu announces it.
  Published<std::optional<std::string>> availableVersion;
  // Mirrors of the updater's settings; whatever is set here is passed on to the updater.
  Published<bool> automaticallyChecks{false};
  Published<bool> automaticallyDownloads{false};

  // Starts the updater of a configured build; later calls do nothing.
  void start();
  // Without an updater, an alert explains that this build does not update itself.
  void checkForUpdates();
  // Whether "Check for Updates…" is enabled: while the updater can check, and always in a
  // build without one (the alert then explains).
  bool isCheckForUpdatesEnabled() const;

  bool supportsGentleScheduledUpdateReminders() override { return true; }
  bool shouldHandleShowingScheduledUpdate(bool immediateFocus) override { return immediateFocus; }
  void willHandleShowingUpdate(bool handleShowingUpdate, const std::string& displayVersion) override;
  void didReceiveUserAttention() override;
  void willFinishUpdateSession() override;

 private:
  void passSettingsToUpdater();

  UpdateFeed feed_;
  UpdaterFactory factory_;
  Alerts& alerts_;
  const bool configured_;
  std::unique_ptr<Updater> updater_;
  std::vector<Subscription> cancellables_;
};

// Where a copy that does not update itself gets new versions, as it is installed.
std::string updatesFrom(const Installation& installation);
// The alert of a build that does not update itself.
AlertText updatesOffText(const UpdateFeed& feed);

}  // namespace vesk
