#pragma once
// The application's icon in the desktop's tray and its menu, made the first time it is shown
// and removed whole when the user asks for no icon. The StatusNotifier item of our own offers
// the icon to every tray on the session bus, whenever one starts; Qt's tray icon serves the
// X11 tray (XEmbed). Qt decides once per process, as its first icon is made, whether its icons
// go to the bus, asking the watcher and waiting for the answer: its icon is therefore made
// only once the bus has said no watcher is there, so that Qt asks nothing that can keep it
// waiting and takes the X11 tray for good. Qt's icon stands aside while a tray on the bus
// holds ours, so that a desktop with both trays shows one icon. A click on the icon opens the
// menu as a right click does. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QIcon>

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
  // The bus said, as the program started, that no watcher is there: Qt's icon is made at once
  // rather than once the bus item's own watch has heard the same, which it hears only when
  // the event loop runs, after the rest of the start. Before the first show().
  void noWatcherAtStart() { noWatcherAtStart_ = true; }
  // Shows the icon with `rows` as its menu.
  void fill(const std::vector<MenuRow>& rows);
  // Hides the icon, so that showing it again docks it in a tray that has just appeared.
  void hide();
  void remove();

  // Shows title and body in the icon's own message beside it, where Qt's icon sits in an X11
  // tray now; false, showing nothing, where it does not (no icon or tray, or the icon stands
  // aside for the item on the bus).
  bool showMessage(const std::string& title, const std::string& body);

  // Qt's icon, for the X11 tray; none until the bus has said no watcher is there.
  QSystemTrayIcon* icon() const { return icon_.get(); }
  QMenu* menu() const { return menu_.get(); }

 private:
  // Shows Qt's icon unless it stands aside for the item on the bus; makes it the first time
  // it is wanted while no watcher is on the bus.
  void place();
  void makeQtIcon();

  std::function<void()> sendDisplayRequests_;
  StatusNotifierItem& busItem_;
  // Between show() and remove().
  bool shown_ = false;
  bool noWatcherAtStart_ = false;
  // The icon's picture and the palette (its cache key) it was drawn for.
  QIcon picture_;
  qint64 pictureFor_ = 0;
  std::unique_ptr<QMenu> menu_;
  std::unique_ptr<QSystemTrayIcon> icon_;
  Subscription busWatch_;
};

}  // namespace vesk
