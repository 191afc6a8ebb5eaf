#pragma once
// Desktop notifications through org.freedesktop.Notifications on the session bus. Any
// thread: the call is sent and not waited for.
#include "platform/notifications.hpp"

namespace vesk {

class DBusNotifications final : public Notifications {
 public:
  void post(const std::string& title, const std::string& body) override;
};

}  // namespace vesk
