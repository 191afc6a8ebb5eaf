#pragma once
// Shows a desktop notification. Any thread; returns without waiting for the notification
// server. The application posts through org.freedesktop.Notifications (DBusNotifications),
// and shows what no server takes in a window of its own; tests use RecordingNotifications.
#include <string>

namespace vesk {

class Notifications {
 public:
  virtual ~Notifications() = default;
  // Title and body are shown as given, an empty title included.
  virtual void post(const std::string& title, const std::string& body) = 0;
};

}  // namespace vesk
