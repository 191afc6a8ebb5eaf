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
      busWatch_(busItem.onChange([this] { place(); })) {}

StatusItem::~StatusItem() { remove(); }

void StatusItem::show() {
  if (!menu_) menu_ = std::make_unique<QMenu>();
  shown_ = true;
  // Drawn again only for a new palette (a change of the desktop's scheme).
  const QPalette palette = QApplication::palette();
  if (picture_.isNull() || palette.cacheKey() != pictureFor_) {
    picture_ = trayIcon(palette);
    pictureFor_ = palette.cacheKey();
    if (icon_) icon_->setIcon(picture_);
  }
  busItem_.offer(picture_, *menu_);
  place();
}

void StatusItem::makeQtIcon() {
  icon_ = std::make_unique<QSystemTrayIcon>(picture_);
  icon_->setToolTip("Vesk Launcher");
  icon_->setContextMenu(menu_.get());
  // A click on the icon opens the menu too, as a right click does.
  QObject::connect(icon_.get(), &QSystemTrayIcon::activated, menu_.get(),
                   [menu = menu_.get()](QSystemTrayIcon::ActivationReason reason) {
                     if (reason == QSystemTrayIcon::Trigger) menu->popup(QCursor::pos());
                   });
}

bool StatusItem::showMessage(const std::string& title, const std::string& body) {
  if (!icon_ || !icon_->isVisible() || !QSystemTrayIcon::isSystemTrayAvailable()) return false;
  // Qt shows the title and the body as plain text.
  icon_->showMessage(QString::fromStdString(title), QString::fromStdString(body), QSystemTrayIcon::Information,
                     kMessageShownFor);
  return true;
}

void StatusItem::place() {
  if (!shown_) return;
  const bool wanted = !busItem_.held();
  if (!icon_) {
    // Made only while the bus has no watcher: Qt then takes the X11 tray for good, and asks
    // nothing that could wait on a watcher. Until the watch knows, the bus's word at the start
    // stands; a watcher that came since then is followed once the watch hears of it.
    const std::optional<bool> watcher = busItem_.watcherPresent();
    if (!wanted || watcher.value_or(!noWatcherAtStart_)) return;
    makeQtIcon();
  }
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
  shown_ = false;
  busItem_.withdraw();
  icon_.reset();
  menu_.reset();
}

}  // namespace vesk
