#pragma once
// Shows a desktop notification. Any thread; returns without waiting for the notification
// server. The application posts through org.freedesktop.Notifications (DBusNotifications),
// and shows what no server takes in a window of its own; tests use RecordingNotifications.
// A notice is shaped as notice_text.hpp says wherever it goes.
#include <string>

namespace vesk {

class Notifications {
 public:
  virtual ~Notifications() = default;
  // Title and body are shown as given, an empty title included, as much of them as fits.
  virtual void post(const std::string& title, const std::string& body) = 0;
  // Takes back the notices posted with this title and body where they still show: what they
  // say is no longer true. One that is gone already, or was never posted, is let be.
  virtual void withdraw(const std::string& title, const std::string& body) = 0;
};

}  // namespace vesk
