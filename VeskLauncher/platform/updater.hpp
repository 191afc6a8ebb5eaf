#pragma once
// A software updater: checks a signed feed for new versions, downloads and installs them,
// and asks its user driver what to show. Main thread only; it calls the driver on the main
// thread. Linux has no such framework, so builds carry none and the update controller says
// so; tests drive the controller through FakeUpdater.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/published.hpp"
#include "foundation/date.hpp"
#include "platform/installation.hpp"

namespace vesk {

// What the updater asks of the application while it works. The controller answers.
class UpdateUserDriver {
 public:
  virtual ~UpdateUserDriver() = default;
  virtual bool supportsGentleScheduledUpdateReminders() = 0;
  // Whether the updater shows a scheduled update itself.
  virtual bool shouldHandleShowingScheduledUpdate(bool immediateFocus) = 0;
  virtual void willHandleShowingUpdate(bool handleShowingUpdate, const std::string& displayVersion) = 0;
  virtual void didReceiveUserAttention() = 0;
  virtual void willFinishUpdateSession() = 0;
};

class Updater {
 public:
  virtual ~Updater() = default;
  virtual bool automaticallyChecksForUpdates() const = 0;
  virtual void setAutomaticallyChecksForUpdates(bool on) = 0;
  virtual bool automaticallyDownloadsUpdates() const = 0;
  virtual void setAutomaticallyDownloadsUpdates(bool on) = 0;
  virtual std::optional<Date> lastUpdateCheckDate() const = 0;
  // Whether a check can start now; reported at once and on every change.
  virtual Subscription observeCanCheckForUpdates(std::function<void(bool)> observer) = 0;
  virtual void checkForUpdates() = 0;
};

// Where updates come from; both values are set when the application is built.
struct UpdateFeed {
  std::string feedURL;
  std::string publicKey;
  std::string downloadSite;  // named to users of builds that do not update themselves
  // Where a copy that does not update itself gets new versions from.
  Installation installation{};

  // Both values present and neither a build variable left unexpanded ("$(...").
  bool isConfigured() const;
  // The values this build was made with, and where this copy is installed.
  static UpdateFeed ofThisBuild();
};

// Starts the updater of a configured build, with the controller as its driver.
using UpdaterFactory = std::function<std::unique_ptr<Updater>(const UpdateFeed& feed, UpdateUserDriver& driver)>;

}  // namespace vesk
