#pragma once
// The application's icon as a StatusNotifier item, the tray that lives on the session bus:
// offered with its menu to org.kde.StatusNotifierWatcher whenever one is there, at once and
// again each time a watcher appears, until it is withdrawn. Qt's own tray icon chooses once
// per process, when the first icon is made, between the bus and the X11 tray, and never goes
// to a watcher that starts later; this item is what the application offers then. Main
// thread only.
#include <functional>

#include "base/published.hpp"

class QIcon;
class QMenu;

namespace vesk {

class StatusNotifierItem {
 public:
  virtual ~StatusNotifierItem() = default;
  // Whether a StatusNotifier host is registered with the watcher now, asked of the bus and
  // waited for: the question Qt asks when the process makes its first tray icon.
  virtual bool hostRegisteredNow() = 0;
  // Offers `icon` with `menu` from now on; a later call shows the new icon. `menu` outlives
  // the offer.
  virtual void offer(const QIcon& icon, QMenu& menu) = 0;
  // Takes the item off the bus; nothing when it is not offered.
  virtual void withdraw() = 0;
  // Whether a watcher holds the item now.
  virtual bool held() const = 0;
  // Calls `observer` after every change of held(), while the subscription lives.
  [[nodiscard]] virtual Subscription onHeldChange(std::function<void()> observer) = 0;
};

}  // namespace vesk
