#pragma once
// The StatusNotifier item on the session bus: the object /StatusNotifierItem
// (org.kde.StatusNotifierItem) and its menu at /MenuBar (com.canonical.dbusmenu), under a
// name of its own, registered with org.kde.StatusNotifierWatcher at once where one is there
// and again whenever one appears. It counts as held while the watcher has it and says a host
// (the bar that shows the items) is registered: a watcher alone shows nothing. The item is a menu (ItemIsMenu): hosts
// open the menu on any click, and a host that calls Activate or ContextMenu instead gets the menu at the pointer.
// Construct after QGuiApplication; main thread only. Without a session bus nothing is offered and nothing holds the
// item.
#include <memory>

#include <QDBusConnection>
#include <QObject>
#include <QPointer>

#include "platform/change_observers.hpp"
#include "platform/status_notifier_item.hpp"

class QDBusServiceWatcher;

namespace vesk {

class DBusMenuExport;
class StatusNotifierObject;

class DBusStatusNotifierItem final : public QObject, public StatusNotifierItem {
  Q_OBJECT
 public:
  explicit DBusStatusNotifierItem(QDBusConnection bus = QDBusConnection::sessionBus());
  ~DBusStatusNotifierItem() override;

  bool hostRegisteredNow() override;
  void offer(const QIcon& icon, QMenu& menu) override;
  void withdraw() override;
  bool held() const override { return held_; }
  Subscription onHeldChange(std::function<void()> observer) override { return observers_.add(std::move(observer)); }

  // The name the item is offered under.
  QString serviceName() const { return serviceName_; }

 private slots:
  void askForHost();

 private:
  // Follows the watcher's comings and goings and its hosts' from now on.
  void followWatcher();
  // Claims the item's name, then registers it with the watcher.
  void claimName();
  void registerWithWatcher();
  void setHeld(bool held);

  QDBusConnection bus_;
  QString serviceName_;
  std::unique_ptr<StatusNotifierObject> item_;
  std::unique_ptr<DBusMenuExport> menu_;
  QDBusServiceWatcher* watcher_ = nullptr;
  bool offered_ = false;
  bool named_ = false;
  bool registered_ = false;  // with the watcher there now
  bool held_ = false;
  // Counts offers, so that an answer to an offer since withdrawn is ignored.
  int offerCount_ = 0;
  ChangeObservers observers_;
};

}  // namespace vesk
