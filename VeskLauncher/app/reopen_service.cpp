#include "app/reopen_service.hpp"

#include <optional>
#include <utility>

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>

#include "app/request_wire.hpp"
#include "platform/dbus/dbus_message_shape.hpp"

namespace vesk {

namespace {

// libdbus tells a connection that has lost its bus with this signal, which it makes itself.
constexpr const char* kLocalPath = "/org/freedesktop/DBus/Local";
constexpr const char* kLocalInterface = "org.freedesktop.DBus.Local";

// Each method: its name, the arguments it takes and the request it makes.
struct Method {
  QStringView member;
  QStringView arguments;
  LaunchRequest::Kind kind;
};

constexpr Method kMethods[] = {
    {u"Reopen", u"", LaunchRequest::Kind::reopen},
    {u"Toggle", u"", LaunchRequest::Kind::toggle},
    {u"Show", u"s", LaunchRequest::Kind::show},
    {u"OpenSettings", u"", LaunchRequest::Kind::settings},
    {u"Quit", u"", LaunchRequest::Kind::quit},
    {u"ReopenWith", u"a{sv}", LaunchRequest::Kind::reopen},
    {u"ToggleWith", u"a{sv}", LaunchRequest::Kind::toggle},
    {u"ShowWith", u"sa{sv}", LaunchRequest::Kind::show},
    {u"OpenSettingsWith", u"a{sv}", LaunchRequest::Kind::settings},
};

const Method* methodNamed(const QString& member) {
  for (const Method& each : kMethods)
    if (each.member == member) return &each;
  return nullptr;
}

// The token in the platform data (dictionaryIn() reads no more entries than a launcher sends):
// a token is short text, and anything else stands for none.
ActivationToken tokenOf(const QVariant& platformData) {
  const QVariantMap data = dictionaryIn(platformData);
  auto text = [&data](const QString& key) { return shortTextIn(data.value(key)).value_or(QString()).toStdString(); };
  return {.startupId = text(kStartupIdKey), .xdgActivation = text(kActivationTokenKey)};
}

// Whether a text to show is no longer than the socket carries, measured in UTF-8 as it does
// once the text is short enough for that to be worth it.
bool takes(const QString& query) {
  return query.size() <= qsizetype(kMaxRequestBytes) && query.toUtf8().size() <= qsizetype(kMaxRequestBytes);
}

// The request `message` makes as a call or signal of `method`, or the error a call of it is
// answered with.
struct Read {
  std::optional<LaunchRequest> request;
  QDBusMessage refusal;
};
Read requestIn(const QDBusMessage& message, const Method& method) {
  if (!carries(message, method.arguments)) return {std::nullopt, wrongArgumentsReply(message, method.arguments)};
  const QList<QVariant> in = message.arguments();
  LaunchRequest request{.kind = method.kind};
  if (method.kind == LaunchRequest::Kind::show) {
    const QString query = in[0].toString();
    if (!takes(query)) {
      return {std::nullopt, message.createErrorReply(
                                QDBusError::InvalidArgs,
                                QStringLiteral("The text to show is longer than the launcher takes (%1 bytes at most).")
                                    .arg(kMaxRequestBytes))};
    }
    request.query = query.toStdString();
  }
  if (method.arguments.endsWith(u"a{sv}")) request.activation = tokenOf(in.constLast());
  return {std::move(request), {}};
}

}  // namespace

ReopenService::ReopenService() : bus_(QString()) {}

ReopenService::~ReopenService() { release(); }

ReopenService::Claim ReopenService::claim(QDBusConnection bus, std::function<void(const LaunchRequest&)> onRequest,
                                          std::function<void()> onBusLost) {
  bus_ = std::move(bus);
  if (!bus_.isConnected() || !bus_.interface()) return Claim::unavailable;
  // The object is in place before the name, so that a request that arrives the moment the
  // name is ours finds it.
  if (!bus_.registerVirtualObject(kReopenObjectPath, this)) return Claim::unavailable;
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
  for (const Method& method : kMethods) {
    if (method.arguments.endsWith(u"a{sv}")) continue;
    bus_.connect(QString(), kReopenObjectPath, kReopenInterface, method.member.toString(), this,
                 SLOT(requestSignalled(QDBusMessage)));
  }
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

bool ReopenService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  // A call without an interface names a method of the application's own.
  if (!message.interface().isEmpty() && message.interface() != QLatin1String(kReopenInterface)) return false;
  const Method* method = methodNamed(message.member());
  if (!method) return false;  // Qt answers that there is no such method
  Read read = requestIn(message, *method);
  if (!read.request) {
    connection.send(read.refusal);
    return true;
  }
  connection.send(message.createReply());
  if (onRequest_) onRequest_(*read.request);
  return true;
}

void ReopenService::requestSignalled(const QDBusMessage& message) {
  const Method* method = methodNamed(message.member());
  if (!method) return;
  const Read read = requestIn(message, *method);
  if (read.request && onRequest_) onRequest_(*read.request);
}

QString ReopenService::introspect(const QString&) const {
  return QStringLiteral(R"xml(<interface name="io.github.VeskLauncher.Application">
  <method name="Reopen"/>
  <method name="Toggle"/>
  <method name="Show"><arg name="query" type="s" direction="in"/></method>
  <method name="OpenSettings"/>
  <method name="Quit"/>
  <method name="ReopenWith"><arg name="platformData" type="a{sv}" direction="in"/></method>
  <method name="ToggleWith"><arg name="platformData" type="a{sv}" direction="in"/></method>
  <method name="ShowWith"><arg name="query" type="s" direction="in"/><arg name="platformData" type="a{sv}" direction="in"/></method>
  <method name="OpenSettingsWith"><arg name="platformData" type="a{sv}" direction="in"/></method>
</interface>
)xml");
}

}  // namespace vesk
