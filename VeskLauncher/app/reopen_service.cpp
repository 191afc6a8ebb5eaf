#include "app/reopen_service.hpp"

#include <utility>

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>

#include "platform/dbus/dbus_message_shape.hpp"

namespace vesk {

ReopenService::ReopenService() : bus_(QString()) {}

namespace {

// libdbus tells a connection that has lost its bus with this signal, which it makes itself.
constexpr const char* kLocalPath = "/org/freedesktop/DBus/Local";
constexpr const char* kLocalInterface = "org.freedesktop.DBus.Local";

}  // namespace

ReopenService::~ReopenService() { release(); }

ReopenService::Claim ReopenService::claim(QDBusConnection bus, std::function<void(const LaunchRequest&)> onRequest,
                                          std::function<void()> onBusLost) {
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
  onBusLost_ = std::move(onBusLost);
  // dbus-send without --print-reply sends a signal of the method's name rather than a call:
  // the plain requests are taken in that form too, from any peer, as their calls are.
  bus_.connect(QString(), kReopenObjectPath, kReopenInterface, "Reopen", this, SLOT(Reopen()));
  bus_.connect(QString(), kReopenObjectPath, kReopenInterface, "Toggle", this, SLOT(Toggle()));
  bus_.connect(QString(), kReopenObjectPath, kReopenInterface, "Show", this, SLOT(Show(QString)));
  bus_.connect(QString(), kReopenObjectPath, kReopenInterface, "OpenSettings", this, SLOT(OpenSettings()));
  bus_.connect(QString(), kReopenObjectPath, kReopenInterface, "Quit", this, SLOT(Quit()));
  bus_.connect(QString(), kLocalPath, kLocalInterface, QStringLiteral("Disconnected"), this, SLOT(busDisconnected()));
  // A bus that ended while the name was being claimed has sent its signal already.
  if (!bus_.isConnected()) QMetaObject::invokeMethod(this, &ReopenService::busDisconnected, Qt::QueuedConnection);
  return Claim::owned;
}

void ReopenService::release() {
  if (!owned_) return;
  owned_ = false;
  onRequest_ = nullptr;
  onBusLost_ = nullptr;
  bus_.disconnect(QString(), kLocalPath, kLocalInterface, QStringLiteral("Disconnected"), this,
                  SLOT(busDisconnected()));
  if (!bus_.isConnected()) return;
  bus_.unregisterObject(kReopenObjectPath);
  auto giveUp = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                               "ReleaseName");
  giveUp << QString(kReopenServiceName);
  // Once the bus has answered, the name is free for whoever asks next; a bus that does not
  // answer within the bound takes the name back when this process ends.
  bus_.call(giveUp, QDBus::Block, kReleaseWaitMs);
}

void ReopenService::busDisconnected() {
  if (!owned_) return;
  owned_ = false;
  onRequest_ = nullptr;
  if (auto lost = std::exchange(onBusLost_, nullptr)) lost();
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
