#include "app/reopen_service.hpp"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>

namespace vesk {

ReopenService::ReopenService(QDBusConnection bus) : bus_(std::move(bus)) {}

ReopenService::~ReopenService() {
  if (!owned_) return;
  bus_.unregisterObject(kReopenObjectPath);
  bus_.unregisterService(kReopenServiceName);
}

ReopenService::Claim ReopenService::claim(std::function<void(const LaunchRequest&)> onRequest) {
  if (!bus_.isConnected() || !bus_.interface()) return Claim::unavailable;
  // The object is in place before the name, so that a request that arrives the moment the
  // name is ours finds it.
  if (!bus_.registerObject(kReopenObjectPath, this, QDBusConnection::ExportScriptableSlots)) return Claim::unavailable;
  auto reply = bus_.interface()->registerService(kReopenServiceName, QDBusConnectionInterface::DontQueueService,
                                                 QDBusConnectionInterface::DontAllowReplacement);
  if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
    bus_.unregisterObject(kReopenObjectPath);
    return reply.isValid() ? Claim::taken : Claim::unavailable;
  }
  owned_ = true;
  onRequest_ = std::move(onRequest);
  return Claim::owned;
}

namespace {

// org.freedesktop.Application's names for the activation tokens.
constexpr const char* kStartupIdKey = "desktop-startup-id";
constexpr const char* kActivationTokenKey = "activation-token";

ActivationToken tokenOf(const QVariantMap& platformData) {
  return {.startupId = platformData.value(kStartupIdKey).toString().toStdString(),
          .xdgActivation = platformData.value(kActivationTokenKey).toString().toStdString()};
}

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

void ReopenService::Reopen() { answer({.kind = LaunchRequest::Kind::reopen}); }
void ReopenService::Toggle() { answer({.kind = LaunchRequest::Kind::toggle}); }
void ReopenService::Show(const QString& query) {
  answer({.kind = LaunchRequest::Kind::show, .query = query.toStdString()});
}
void ReopenService::OpenSettings() { answer({.kind = LaunchRequest::Kind::settings}); }
void ReopenService::Quit() { answer({.kind = LaunchRequest::Kind::quit}); }
void ReopenService::ReopenWith(const QVariantMap& platformData) {
  answer({.kind = LaunchRequest::Kind::reopen, .activation = tokenOf(platformData)});
}
void ReopenService::ToggleWith(const QVariantMap& platformData) {
  answer({.kind = LaunchRequest::Kind::toggle, .activation = tokenOf(platformData)});
}
void ReopenService::ShowWith(const QString& query, const QVariantMap& platformData) {
  answer({.kind = LaunchRequest::Kind::show, .query = query.toStdString(), .activation = tokenOf(platformData)});
}
void ReopenService::OpenSettingsWith(const QVariantMap& platformData) {
  answer({.kind = LaunchRequest::Kind::settings, .activation = tokenOf(platformData)});
}

void ReopenService::answer(LaunchRequest request) {
  if (onRequest_) onRequest_(request);
}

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
