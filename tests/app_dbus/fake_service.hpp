#pragma once
// A D-Bus service the test plays: it owns a well-known name on a connection of its own (so
// calls travel through the bus daemon), records every call to its object and answers each
// with a reply (empty unless the options say otherwise); it can emit signals and make calls
// too. Registered while it lives, or until it leaves the bus.
#include <functional>
#include <mutex>
#include <vector>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QThread>

namespace vesk::testing {

struct FakeServiceOptions {
  // The arguments of the reply to a call; none by default.
  std::function<QList<QVariant>(const QDBusMessage&)> reply;
  // Answers on a thread of its own, as a service in another process does, so that the main
  // thread may wait for an answer.
  bool ownThread = false;
  // The connection's name, for a second service of the same name; "vesk-fake-" + name by default.
  QString connection;
  // Answers nothing until release(), as a service that hangs does: a caller that waits, waits
  // for the bus's time limit.
  bool holdAnswers = false;
};

class FakeService final : public QDBusVirtualObject {
 public:
  FakeService(const QString& name, const QString& path, FakeServiceOptions options = {})
      : connectionName_(options.connection.isEmpty() ? "vesk-fake-" + name : options.connection),
        bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName_)),
        name_(name),
        path_(path),
        reply_(std::move(options.reply)),
        holding_(options.holdAnswers) {
    if (options.ownThread) {
      thread_.start();
      moveToThread(&thread_);
    }
    bus_.registerVirtualObject(path_, this);
    registered_ = bus_.registerService(name_);
  }
  ~FakeService() override {
    leave();
    thread_.quit();
    thread_.wait();
  }

  bool registered() const { return registered_; }
  // Gives up the name and the connection, as a service that ends.
  void leave() {
    if (!bus_.isConnected()) return;
    bus_.unregisterService(name_);
    bus_.unregisterObject(path_);
    QDBusConnection::disconnectFromBus(connectionName_);
    bus_ = QDBusConnection(QString());
  }
  // Emits a signal from the service's own connection, so it comes from the name's owner.
  void emitSignal(const QString& interface, const QString& member, const QList<QVariant>& arguments) {
    emitSignalAt(path_, interface, member, arguments);
  }
  // The same from another object of the service's (a portal's request, say).
  void emitSignalAt(const QString& path, const QString& interface, const QString& member,
                    const QList<QVariant>& arguments) {
    QDBusMessage signal = QDBusMessage::createSignal(path, interface, member);
    signal.setArguments(arguments);
    bus_.send(signal);
  }
  // Makes a call from the service's own connection and waits for its answer (the event loop runs).
  QDBusMessage call(const QDBusMessage& message) { return bus_.call(message, QDBus::BlockWithGui, 10'000); }
  // Answers the calls held so far, and every later call at once.
  void release() {
    std::vector<QDBusMessage> held;
    {
      std::lock_guard lock(mutex_);
      holding_ = false;
      held.swap(held_);
    }
    for (const QDBusMessage& call : held) bus_.send(answerTo(call));
  }
  std::vector<QDBusMessage> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  std::vector<QDBusMessage> calls(const QString& member) const {
    std::vector<QDBusMessage> found;
    for (const QDBusMessage& call : calls())
      if (call.member() == member) found.push_back(call);
    return found;
  }

  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    {
      std::lock_guard lock(mutex_);
      calls_.push_back(message);
      if (holding_) {
        held_.push_back(message);
        return true;
      }
    }
    connection.send(answerTo(message));
    return true;
  }

 private:
  QDBusMessage answerTo(const QDBusMessage& call) const {
    QDBusMessage answer = call.createReply();
    if (reply_) answer.setArguments(reply_(call));
    return answer;
  }

  QThread thread_;
  QString connectionName_;
  QDBusConnection bus_;
  QString name_;
  QString path_;
  std::function<QList<QVariant>(const QDBusMessage&)> reply_;
  bool registered_ = false;
  mutable std::mutex mutex_;
  std::vector<QDBusMessage> calls_;
  bool holding_ = false;
  std::vector<QDBusMessage> held_;  // unanswered while holding_
};

}  // namespace vesk::testing
