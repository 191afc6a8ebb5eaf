#include "platform/dbus/status_notifier_watch.hpp"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#include "platform/dbus/dbus_message_shape.hpp"

namespace vesk {

namespace {

const QString kBus = QStringLiteral("org.freedesktop.DBus");
const QString kBusPath = QStringLiteral("/org/freedesktop/DBus");

// Calls `answered` with the reply to `call` once it comes, on the main thread.
template <class Answered>
void whenAnswered(QDBusConnection& bus, const QDBusMessage& call, QObject* owner, Answered answered) {
  auto* pending = new QDBusPendingCallWatcher(bus.asyncCall(call), owner);
  QObject::connect(pending, &QDBusPendingCallWatcher::finished, owner,
                   [answered = std::move(answered)](QDBusPendingCallWatcher* done) {
                     done->deleteLater();
                     answered(done->reply());
                   });
}

}  // namespace

StatusNotifierWatch::StatusNotifierWatch(QDBusConnection bus) : bus_(std::move(bus)) {
  if (!bus_.isConnected()) {
    ownerKnown_ = true;
    hostRegistered_ = false;
    return;
  }
  // The name is watched before its owner is asked for, so that no change falls between.
  nameWatcher_ = new QDBusServiceWatcher(kService, bus_, QDBusServiceWatcher::WatchForOwnerChange, this);
  connect(nameWatcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
          [this](const QString&, const QString&, const QString& newOwner) { ownerChanged(newOwner); });
  // Any sender's signals of these names reach the slot, which keeps the owner's: a match on
  // the watcher's name would have QtDBus ask the bus for its owner, waiting for the answer.
  for (const char* signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"}) {
    bus_.connect(QString(), kPath, kService, QString::fromLatin1(signal), this, SLOT(onHostSignal(QDBusMessage)));
  }
  QDBusMessage ask = QDBusMessage::createMethodCall(kBus, kBusPath, kBus, QStringLiteral("GetNameOwner"));
  ask << kService;
  whenAnswered(bus_, ask, this, [this](const QDBusMessage& reply) {
    if (ownerKnown_) return;  // a change of owner came first and is newer
    const bool owned = reply.type() == QDBusMessage::ReplyMessage && carries(reply, u"s");
    ownerChanged(owned ? reply.arguments().constFirst().toString() : QString());
  });
}

StatusNotifierWatch::~StatusNotifierWatch() = default;

std::optional<bool> StatusNotifierWatch::watcherPresent() const {
  if (!ownerKnown_) return std::nullopt;
  return !owner_.isEmpty();
}

void StatusNotifierWatch::ownerChanged(const QString& owner) {
  const bool changed = !ownerKnown_ || owner != owner_;
  ownerKnown_ = true;
  if (!changed) return;
  owner_ = owner;
  if (owner_.isEmpty()) {
    askAgain_ = false;
    hostRegistered_ = false;
  } else {
    // A new watcher shows nothing until it says otherwise; the first one seen is not known yet.
    if (hostRegistered_) hostRegistered_ = false;
    askForHost();
  }
  observers_.notify();
}

void StatusNotifierWatch::onHostSignal(const QDBusMessage& message) {
  // Both signals carry nothing; only the watcher there now is listened to.
  if (owner_.isEmpty() || message.service() != owner_ || !message.signature().isEmpty()) return;
  askForHost();
}

void StatusNotifierWatch::askForHost() {
  if (owner_.isEmpty()) return;
  if (questionOut_) {
    askAgain_ = true;
    return;
  }
  questionOut_ = true;
  askAgain_ = false;
  ++hostQuestions_;
  // Asked of the owner itself, so that the answer belongs to the watcher it was asked of.
  QDBusMessage call = QDBusMessage::createMethodCall(owner_, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("Get"));
  call << kService << QStringLiteral("IsStatusNotifierHostRegistered");
  call.setAutoStartService(false);
  whenAnswered(bus_, call, this, [this, asked = owner_](const QDBusMessage& reply) { hostAnswered(reply, asked); });
}

void StatusNotifierWatch::hostAnswered(const QDBusMessage& reply, const QString& askedOwner) {
  questionOut_ = false;
  if (askedOwner == owner_) {
    bool host = false;
    if (reply.type() == QDBusMessage::ReplyMessage && carries(reply, u"v")) {
      host = valueIn<bool>(qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant()).value_or(false);
    }
    setHost(host);
  }
  // The answer is of another watcher than the one there now, or signals came meanwhile.
  if (askAgain_ || askedOwner != owner_) askForHost();
}

void StatusNotifierWatch::setHost(std::optional<bool> host) {
  if (host == hostRegistered_) return;
  hostRegistered_ = host;
  observers_.notify();
}

}  // namespace vesk
