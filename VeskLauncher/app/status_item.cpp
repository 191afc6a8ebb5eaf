#include "app/status_item.hpp"

#include <utility>

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>

#include "app/menu_bar_image.hpp"
#include "platform/status_notifier_item.hpp"

namespace vesk {

namespace {

// How long the icon's message stays, in milliseconds, unless clicked away sooner.
constexpr int kMessageShownFor = 20'000;

}  // namespace

StatusItem::StatusItem(std::function<void()> sendDisplayRequests, StatusNotifierItem& busItem)
    : sendDisplayRequests_(std::move(sendDisplayRequests)),
      busItem_(busItem),
      heldWatch_(busItem.onHeldChange([this] { place(); })) {}

StatusItem::~StatusItem() { remove(); }

std::optional<bool> StatusItem::busItemServes() const {
  if (!qtIconOnBus_) return std::nullopt;
  return !*qtIconOnBus_;
}

void StatusItem::show() {
  if (!icon_) {
    // Qt asks the same question as it makes the icon, the first time in the process only;
    // asked just before, the answer is Qt's.
    if (!qtIconOnBus_) qtIconOnBus_ = busItem_.hostRegisteredNow();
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
  const QIcon picture = trayIcon(QApplication::palette());
  icon_->setIcon(picture);
  // Qt's icon goes up first: the X11 tray docks it while the item is offered on the bus.
  place();
  if (!*qtIconOnBus_) busItem_.offer(picture, *menu_);
}

bool StatusItem::showMessage(const std::string& title, const std::string& body) {
  if (!icon_ || *qtIconOnBus_ || !icon_->isVisible() || !QSystemTrayIcon::isSystemTrayAvailable()) return false;
  // Qt shows the title and the body as plain text.
  icon_->showMessage(QString::fromStdString(title), QString::fromStdString(body), QSystemTrayIcon::Information,
                     kMessageShownFor);
  return true;
}

void StatusItem::place() {
  if (!icon_) return;
  const bool wanted = *qtIconOnBus_ || !busItem_.held();
  if (icon_->isVisible() == wanted) return;
  if (!wanted) return icon_->hide();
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
  busItem_.withdraw();
  icon_.reset();
  menu_.reset();
}

}  // namespace vesk
