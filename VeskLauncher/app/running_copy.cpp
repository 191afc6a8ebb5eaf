#include "app/running_copy.hpp"

#include <QDBusMessage>

namespace vesk {

namespace {

QVariantMap platformDataOf(const ActivationToken& token) {
  QVariantMap data;
  if (!token.startupId.empty()) data.insert(kStartupIdKey, QString::fromStdString(token.startupId));
  if (!token.xdgActivation.empty()) data.insert(kActivationTokenKey, QString::fromStdString(token.xdgActivation));
  return data;
}

// The method and its arguments that carry `request`; `withToken` chooses the "With" form where
// the request has one.
QDBusMessage callFor(const LaunchRequest& request, bool withToken) {
  // "--show" without a text asks what a plain second start asks.
  QString method = "Reopen";
  QVariantList arguments;
  switch (request.kind) {
    case LaunchRequest::Kind::reopen: break;
    case LaunchRequest::Kind::toggle: method = "Toggle"; break;
    case LaunchRequest::Kind::show:
      if (request.query) {
        method = "Show";
        arguments << QString::fromStdString(*request.query);
      }
      break;
    case LaunchRequest::Kind::settings: method = "OpenSettings"; break;
    case LaunchRequest::Kind::quit:
      withToken = false;
      method = "Quit";
      break;
  }
  if (withToken) {
    method += "With";
    arguments << platformDataOf(request.activation);
  }
  auto call = QDBusMessage::createMethodCall(kReopenServiceName, kReopenObjectPath, kReopenInterface, method);
  call.setArguments(arguments);
  // The name is never started on demand: when nobody owns it, the caller starts the launcher.
  call.setAutoStartService(false);
  return call;
}

}  // namespace

RunningCopyAnswer askRunningCopy(const LaunchRequest& request, QDBusConnection bus) {
  if (!bus.isConnected()) return RunningCopyAnswer::noBus;
  auto reply = bus.call(callFor(request, !request.activation.empty()), QDBus::Block, 5000);
  // A copy of an earlier version knows the plain methods only.
  if (reply.type() == QDBusMessage::ErrorMessage && reply.errorName() == "org.freedesktop.DBus.Error.UnknownMethod") {
    reply = bus.call(callFor(request, false), QDBus::Block, 5000);
  }
  if (reply.type() == QDBusMessage::ReplyMessage) return RunningCopyAnswer::answered;
  const QString error = reply.errorName();
  if (error == "org.freedesktop.DBus.Error.NameHasNoOwner" || error == "org.freedesktop.DBus.Error.ServiceUnknown") {
    return RunningCopyAnswer::nobody;
  }
  return RunningCopyAnswer::silent;
}

RunningCopyAnswer askRunningCopyFirst(const LaunchRequest& request) {
  const QString name = "io.github.VeskLauncher.asking";
  RunningCopyAnswer answer = askRunningCopy(request, QDBusConnection::connectToBus(QDBusConnection::SessionBus, name));
  QDBusConnection::disconnectFromBus(name);
  return answer;
}

}  // namespace vesk
