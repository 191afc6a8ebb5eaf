#include "app/reopen_service.hpp"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>

#include "platform/dbus/dbus_message_shape.hpp"

namespace vesk {

ReopenService::ReopenService() : bus_(QString()) {}

ReopenService::~ReopenService() {
  if (!owned_) return;
  bus_.unregisterObject(kReopenObjectPath);
  bus_.unregisterService(kReopenServiceName);
}

ReopenService::Claim ReopenService::claim(QDBusConnection bus, std::function<void(const LaunchRequest&)> onRequest) {
  bus_ = std::move(bus);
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

// Qt hands a call to the slot whose arguments its signature names, so only the values of the
// dictionary remain to be checked: a token is text, and anything else stands for none.
ActivationToken tokenOf(const QVariantMap& platformData) {
  auto text = [&platformData](const QString& key) {
    return valueIn<QString>(platformData.value(key)).value_or(QString()).toStdString();
  };
  return {.startupId = text(kStartupIdKey), .xdgActivation = text(kActivationTokenKey)};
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

}  // namespace vesk
