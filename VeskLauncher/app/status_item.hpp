#pragma once
// The application's icon in the desktop's tray and its menu, made the first time it is shown
// and removed whole when the user asks for no icon. A click on the icon opens the menu as a
// right click does. Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "app/menu_row.hpp"

class QMenu;
class QSystemTrayIcon;

namespace vesk {

class StatusItem {
 public:
  // `sendDisplayRequests` sends what is queued for the display server now; none where
  // nothing is queued.
  explicit StatusItem(std::function<void()> sendDisplayRequests);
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

  QSystemTrayIcon* icon() const { return icon_.get(); }
  QMenu* menu() const { return menu_.get(); }

 private:
  std::function<void()> sendDisplayRequests_;
  std::unique_ptr<QMenu> menu_;
  std::unique_ptr<QSystemTrayIcon> icon_;
};

}  // namespace vesk
