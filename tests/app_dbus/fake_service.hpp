#pragma once
// A D-Bus service the test plays: it owns a well-known name on a connection of its own (so
// calls travel through the bus daemon), records every call to its object and answers each
// with an empty reply; it can emit signals too. Registered while it lives.
#include <mutex>
#include <vector>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>

namespace vesk::testing {

class FakeService final : public QDBusVirtualObject {
 public:
  FakeService(const QString& name, const QString& path)
      : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "vesk-fake-" + name)),
        name_(name),
        path_(path) {
    bus_.registerVirtualObject(path_, this);
    registered_ = bus_.registerService(name_);
  }
  ~FakeService() override {
    bus_.unregisterService(name_);
    bus_.unregisterObject(path_);
    QDBusConnection::disconnectFromBus("vesk-fake-" + name_);
  }

  bool registered() const { return registered_; }
  // Emits a signal from the service's own connection, so it comes from the name's owner.
  void emitSignal(const QString& interface, const QString& member, const QList<QVariant>& arguments) {
    QDBusMessage signal = QDBusMessage::createSignal(path_, interface, member);
    signal.setArguments(arguments);
    bus_.send(signal);
  }
  std::vector<QDBusMessage> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }

  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    {
      std::lock_guard lock(mutex_);
      calls_.push_back(message);
    }
    connection.send(message.createReply());
    return true;
  }

 private:
  QDBusConnection bus_;
  QString name_;
  QString path_;
  bool registered_ = false;
  mutable std::mutex mutex_;
  std::vector<QDBusMessage> calls_;
};

}  // namespace vesk::testing
