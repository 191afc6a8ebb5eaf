/*
 * Turns a portal call and its later Response signal into one callback. call() files the callback
 * in pending_ under the request's path, subscribes there and sends the message; onResponse() or a
 * failed call then leads to answer(), which takes the entry out and runs it. Whichever comes first
 * wins, as a second answer finds no entry.
 */
#include "platform/dbus/portal_requests.hpp"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include "platform/dbus/dbus_message_shape.hpp"

namespace vesk {

namespace {

constexpr const char* requestInterface = "org.freedesktop.portal.Request";

}  // namespace

PortalRequests::PortalRequests(QDBusConnection bus, QObject* parent) : QObject(parent), bus_(std::move(bus)) {}

// The process id keeps tokens of different processes apart, the counter those of this object.
QString PortalRequests::newToken() {
  return QStringLiteral("vesk_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter_);
}

void PortalRequests::call(const QString& interface, const QString& method, QList<QVariant> arguments, Answer then) {
  const QString token = newToken();
  // The request's path: the caller's unique name without its colon, dots as underscores.
  QString sender = bus_.baseService().mid(1).replace('.', '_');
  // A caller with the unique name ":1.42" and the token vesk_4242_7 listens on kPortalPath +
  // "/request/1_42/vesk_4242_7".
  const QString path = kPortalPath + QStringLiteral("/request/") + sender + u'/' + token;
  QVariantMap options = arguments.isEmpty() ? QVariantMap() : arguments.takeLast().toMap();
  options.insert("handle_token", token);
  arguments.append(options);

  pending_[path] = std::move(then);
  bus_.connect(kPortalService, path, requestInterface, "Response", this, SLOT(onResponse(QDBusMessage)));
  QDBusMessage message = QDBusMessage::createMethodCall(kPortalService, kPortalPath, interface, method);
  message.setArguments(arguments);
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(message), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, path](QDBusPendingCallWatcher* call) {
    call->deleteLater();
    // A reply without an error settles nothing: the outcome is still to come as the Response
    // signal.
    if (call->isError()) answer(path, PortalResponse::failed, {});
  });
}

void PortalRequests::onResponse(const QDBusMessage& message) {
  // Anything but a response code and its results is no Response: the request waits on.
  if (!carries(message, u"ua{sv}")) return;
  const QList<QVariant> arguments = message.arguments();
  answer(message.path(), arguments[0].toUInt(), dictionaryIn(arguments[1]));
}

void PortalRequests::answer(const QString& path, std::uint32_t response, const QVariantMap& results) {
  auto it = pending_.find(path);
  if (it == pending_.end()) return;
  Answer answered = std::move(it->second);
  // The entry and the subscription go before the callback runs, because a callback may issue the
  // next request from inside it.
  pending_.erase(it);
  bus_.disconnect(kPortalService, path, requestInterface, "Response", this, SLOT(onResponse(QDBusMessage)));
  answered(response, results);
}

}  // namespace vesk
