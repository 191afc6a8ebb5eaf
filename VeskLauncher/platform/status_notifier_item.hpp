#pragma once
// The application's icon as a StatusNotifier item, the tray that lives on the session bus:
// offered with its menu to org.kde.StatusNotifierWatcher whenever one is there with a host
// (the bar that shows the items), and again to each new watcher, until it is withdrawn. Nothing here waits for the
// watcher: what it says arrives later, through onChange. Main thread only.
#include <functional>
#include <optional>

#include "base/published.hpp"

class QIcon;
class QMenu;

namespace vesk {

class StatusNotifierItem {
 public:
  virtual ~StatusNotifierItem() = default;
  // Offers `icon` with `menu` from now on; a later call shows the new icon. `menu` outlives
  // the offer.
  virtual void offer(const QIcon& icon, QMenu& menu) = 0;
  // Takes the item off the bus; nothing when it is not offered.
  virtual void withdraw() = 0;
  // Whether a watcher is on the bus now; nothing until the bus has said (the item follows the
  // watcher from its first offer).
  virtual std::optional<bool> watcherPresent() const = 0;
  // Whether a watcher holds the item now and a host shows it.
  virtual bool held() const = 0;
  // Calls `observer` after every change of held() or watcherPresent(), while the subscription
  // lives.
  [[nodiscard]] virtual Subscription onChange(std::function<void()> observer) = 0;
};

}  // namespace vesk
