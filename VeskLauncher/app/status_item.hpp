#pragma once
// The application's icon in the desktop's tray and its menu, made the first time it is shown
// and removed whole when the user asks for no icon. Qt's tray icon goes to a tray on the
// session bus only where one was there when the process made its first icon; otherwise it
// goes to the X11 tray, and the StatusNotifier item of our own offers the icon to every tray
// on the bus, whenever one starts. Qt's X11 icon stands aside while a tray on the bus holds
// ours, so that a desktop with both trays shows one icon. A click on the icon opens the menu
// as a right click does. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/menu_row.hpp"
#include "base/published.hpp"

class QMenu;
class QSystemTrayIcon;

namespace vesk {

class StatusNotifierItem;

class StatusItem {
 public:
  // `sendDisplayRequests` sends what is queued for the display server now; none where
  // nothing is queued. `busItem` outlives the status item.
  StatusItem(std::function<void()> sendDisplayRequests, StatusNotifierItem& busItem);
  ~StatusItem();
  StatusItem(const StatusItem&) = delete;
  StatusItem& operator=(const StatusItem&) = delete;

  // Puts the icon in the tray, made the first time.
  void show();
  // Shows the icon with `rows` as its menu.
  void fill(const std::vector<MenuRow>& rows);
  // Hides the icon, so that showing it again docks it in a tray that has just appeared.
  void hide();
  void remove();

  // Shows title and body in the icon's own message beside it, where Qt's icon sits in an X11
  // tray now; false, showing nothing, where it does not (no icon or tray, an icon on the bus,
  // whose messages go to the notification server).
  bool showMessage(const std::string& title, const std::string& body);

  QSystemTrayIcon* icon() const { return icon_.get(); }
  QMenu* menu() const { return menu_.get(); }
  // Whether our own item serves the trays on the session bus (Qt's icon went to the X11
  // tray); nothing before the first icon is made.
  std::optional<bool> busItemServes() const;

 private:
  // Shows Qt's icon unless it stands aside for the item on the bus.
  void place();

  std::function<void()> sendDisplayRequests_;
  StatusNotifierItem& busItem_;
  // Qt's choice for the life of the process, read when the first icon is made.
  std::optional<bool> qtIconOnBus_;
  std::unique_ptr<QMenu> menu_;
  std::unique_ptr<QSystemTrayIcon> icon_;
  Subscription heldWatch_;
};

}  // namespace vesk
