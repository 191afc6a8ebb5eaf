#pragma once
// Shows a notification where the desktop has no notification server to show it: as the tray
// icon's own message where Qt's icon sits in an X11 tray, in a window of ours otherwise, as
// much of it as notice_text.hpp says is shown. DBusNotifications hands it what no server took
// (and has said it on standard error). Main thread only; the status item outlives it.
#include <memory>

#include "platform/notifications.hpp"

namespace vesk {

class NoticePopup;
class StatusItem;

class OnScreenNotices final : public Notifications {
 public:
  explicit OnScreenNotices(StatusItem& statusItem);
  ~OnScreenNotices() override;

  void post(const std::string& title, const std::string& body) override;
  // Takes the notice out of the window; a tray's message goes by itself.
  void withdraw(const std::string& title, const std::string& body) override;

  // The window, once a notice has needed it.
  NoticePopup* popup() const { return popup_.get(); }

 private:
  StatusItem& statusItem_;
  std::unique_ptr<NoticePopup> popup_;
};

}  // namespace vesk
