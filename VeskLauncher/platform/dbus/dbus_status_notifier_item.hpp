#pragma once
// The StatusNotifier item on the session bus: the object /StatusNotifierItem
// (org.kde.StatusNotifierItem) and its menu at /MenuBar (com.canonical.dbusmenu), under a
// name of its own, registered with org.kde.StatusNotifierWatcher once it says a host is
// there, and again with each new watcher; every call to the watcher is asynchronous, one at a
// time (StatusNotifierWatch). It counts as held while the watcher has it and says a host (the
// bar that shows the items) is registered: a watcher alone shows nothing. The item is a menu
// (ItemIsMenu): hosts open the menu on any click, and a host that calls Activate or
// ContextMenu instead gets the menu at the pointer; a call with arguments of another shape is
// answered with InvalidArgs. Construct after QGuiApplication; main thread only. Without a
// session bus nothing is offered and nothing holds the item.
#include <memory>
#include <optional>

#include <QDBusConnection>
#include <QObject>

#include "platform/change_observers.hpp"
#include "platform/status_notifier_item.hpp"

namespace vesk {

class DBusMenuExport;
class StatusNotifierObject;
class StatusNotifierWatch;

class DBusStatusNotifierItem final : public QObject, public StatusNotifierItem {
  Q_OBJECT
 public:
  explicit DBusStatusNotifierItem(QDBusConnection bus = QDBusConnection::sessionBus());
  ~DBusStatusNotifierItem() override;

  void offer(const QIcon& icon, QMenu& menu) override;
  void withdraw() override;
  std::optional<bool> watcherPresent() const override;
  bool held() const override;
  Subscription onChange(std::function<void()> observer) override { return observers_.add(std::move(observer)); }

  // The name the item is offered under.
  QString serviceName() const { return serviceName_; }
  // The watcher as the item follows it; none before the first offer.
  const StatusNotifierWatch* watch() const { return watch_.get(); }

 private:
  // Follows the watcher's comings and goings and its hosts' from now on.
  void followWatcher();
  // Claims the item's name, then registers it with the watcher.
  void claimName();
  // Registers the item with the watcher there now once it has a host, once for each watcher,
  // one call at a time.
  void registerWithWatcher();
  // Tells the observers when held() or watcherPresent() differs from what they last heard.
  void settle();

  QDBusConnection bus_;
  QString serviceName_;
  std::unique_ptr<StatusNotifierObject> item_;
  std::unique_ptr<DBusMenuExport> menu_;
  std::unique_ptr<StatusNotifierWatch> watch_;
  Subscription watchChange_;
  bool offered_ = false;
  bool named_ = false;
  bool registering_ = false;
  // The watcher (its unique name) asked to hold the item, and the one that took it.
  QString triedWith_;
  QString registeredWith_;
  // Counts offers, so that an answer to an offer since withdrawn is ignored.
  int offerCount_ = 0;
  bool toldHeld_ = false;
  std::optional<bool> toldPresent_;
  ChangeObservers observers_;
};

}  // namespace vesk
