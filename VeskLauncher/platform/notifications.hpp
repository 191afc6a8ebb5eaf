#pragma once
// Shows a desktop notification. Any thread; returns without waiting for the notification
// server, and a missing or refusing server is not an error. The application posts through
// org.freedesktop.Notifications (DBusNotifications); tests use RecordingNotifications.
#include <string>

namespace vesk {

class Notifications {
 public:
  virtual ~Notifications() = default;
  // Title and body are shown as given, an empty title included.
  virtual void post(const std::string& title, const std::string& body) = 0;
};

}  // namespace vesk
