#pragma once
// Notifications kept in a list instead of shown; safe from any thread.
#include <mutex>
#include <utility>
#include <vector>

#include "platform/notifications.hpp"

namespace vesk::testing {

class RecordingNotifications final : public Notifications {
 public:
  void post(const std::string& title, const std::string& body) override {
    std::lock_guard lock(mutex_);
    posted_.emplace_back(title, body);
  }
  std::vector<std::pair<std::string, std::string>> posted() const {
    std::lock_guard lock(mutex_);
    return posted_;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    posted_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<std::string, std::string>> posted_;
};

}  // namespace vesk::testing
