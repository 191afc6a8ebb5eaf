#include "app/reopen_service.hpp"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>

#include "app/request_wire.hpp"
#include "platform/dbus/dbus_message_shape.hpp"

namespace vesk {

namespace {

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

}  // namespace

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
  if (!bus_.registerVirtualObject(kReopenObjectPath, this)) return Claim::unavailable;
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

bool ReopenService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  // A call without an interface names a method of the application's own.
  if (!message.interface().isEmpty() && message.interface() != QLatin1String(kReopenInterface)) return false;
  const Method* method = nullptr;
  for (const Method& each : kMethods)
    if (each.member == message.member()) method = &each;
  if (!method) return false;  // Qt answers that there is no such method
  if (!carries(message, method->arguments)) {
    connection.send(wrongArgumentsReply(message, method->arguments));
    return true;
  }
  const QList<QVariant> in = message.arguments();
  LaunchRequest request{.kind = method->kind};
  if (method->kind == LaunchRequest::Kind::show) {
    const QString query = in[0].toString();
    if (!takes(query)) {
      connection.send(message.createErrorReply(
          QDBusError::InvalidArgs,
          QStringLiteral("The text to show is longer than the launcher takes (%1 bytes at most).")
              .arg(kMaxRequestBytes)));
      return true;
    }
    request.query = query.toStdString();
  }
  if (method->arguments.endsWith(u"a{sv}")) request.activation = tokenOf(in.constLast());
  connection.send(message.createReply());
  if (onRequest_) onRequest_(request);
  return true;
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
