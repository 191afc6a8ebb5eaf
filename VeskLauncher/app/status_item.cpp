#include "app/status_item.hpp"

#include <utility>

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>

#include "app/menu_bar_image.hpp"

namespace vesk {

StatusItem::StatusItem(std::function<void()> sendDisplayRequests)
    : sendDisplayRequests_(std::move(sendDisplayRequests)) {}

StatusItem::~StatusItem() = default;

void StatusItem::show() {
  if (!icon_) {
    menu_ = std::make_unique<QMenu>();
    icon_ = std::make_unique<QSystemTrayIcon>();
    icon_->setToolTip("Vesk Launcher");
    icon_->setContextMenu(menu_.get());
    // A click on the icon opens the menu too, as a right click does.
    QObject::connect(icon_.get(), &QSystemTrayIcon::activated, menu_.get(),
                     [menu = menu_.get()](QSystemTrayIcon::ActivationReason reason) {
                       if (reason == QSystemTrayIcon::Trigger) menu->popup(QCursor::pos());
                     });
  }
  icon_->setIcon(trayIcon(QApplication::palette()));
  if (icon_->isVisible()) return;
  icon_->show();
  // The tray docks the icon while the rest of the start goes on, rather than once the event
  // loop first runs.
  if (sendDisplayRequests_) sendDisplayRequests_();
}

void StatusItem::fill(const std::vector<MenuRow>& rows) {
  show();
  fillMenu(*menu_, rows);
}

void StatusItem::hide() {
  if (icon_) icon_->hide();
}

void StatusItem::remove() {
  icon_.reset();
  menu_.reset();
}

}  // namespace vesk
