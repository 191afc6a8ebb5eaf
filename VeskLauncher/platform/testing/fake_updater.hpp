#pragma once
// An updater whose state the test sets: settings, the last check, whether it can check now
// (observers hear every change); it counts the checks it was asked for.
#include <map>

#include "platform/updater.hpp"

namespace vesk::testing {

class FakeUpdater final : public Updater {
 public:
  bool automaticallyChecksForUpdates() const override { return checks; }
  void setAutomaticallyChecksForUpdates(bool on) override { checks = on; }
  bool automaticallyDownloadsUpdates() const override { return downloads; }
  void setAutomaticallyDownloadsUpdates(bool on) override { downloads = on; }
  std::optional<Date> lastUpdateCheckDate() const override { return lastCheck; }
  Subscription observeCanCheckForUpdates(std::function<void(bool)> observer) override {
    return canCheck_.subscribe(std::move(observer));
  }
  void checkForUpdates() override { ++checkRequests; }

  void setCanCheck(bool can) { canCheck_.set(can); }

  bool checks = true;
  bool downloads = false;
  std::optional<Date> lastCheck;
  int checkRequests = 0;

 private:
  Published<bool> canCheck_{false};
};

}  // namespace vesk::testing
