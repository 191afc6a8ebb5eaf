/*
 * Posts and withdrawals go into two separate lists behind one mutex, so withdrawing a notification
 * leaves its posted entry in place.
 */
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
  void withdraw(const std::string& title, const std::string& body) override {
    std::lock_guard lock(mutex_);
    withdrawn_.emplace_back(title, body);
  }
  std::vector<std::pair<std::string, std::string>> posted() const {
    // The copy is made while the lock is held; a reference would let the caller read the list
    // while another thread appends to it.
    std::lock_guard lock(mutex_);
    return posted_;
  }
  std::vector<std::pair<std::string, std::string>> withdrawn() const {
    std::lock_guard lock(mutex_);
    return withdrawn_;
  }
  void clear() {
    // One lock covers both lists, so no other thread sees one emptied and the other not.
    std::lock_guard lock(mutex_);
    posted_.clear();
    withdrawn_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<std::string, std::string>> posted_;
  std::vector<std::pair<std::string, std::string>> withdrawn_;
};

}  // namespace vesk::testing
