#include "platform/dbus/portal_color_scheme.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include "platform/dbus/dbus_message_shape.hpp"
#include "platform/dbus/desktop_portal.hpp"

namespace vesk {

namespace {

const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kGroup = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

// Read() wraps the value in one or two variants, depending on the portal's version.
QVariant unwrapped(QVariant value) {
  while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
    value = value.value<QDBusVariant>().variant();
  return value;
}

}  // namespace

PortalColorScheme::PortalColorScheme(QObject* parent) : QObject(parent) {
  auto bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  bus.connect(kPortalService, kPortalPath, kInterface, QStringLiteral("SettingChanged"), this,
              SLOT(onSettingChanged(QDBusMessage)));
  auto call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kInterface, QStringLiteral("Read"));
  call << kGroup << kKey;
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
    QDBusPendingReply<QDBusVariant> reply = *done;
    if (!reply.isError()) take(reply.value().variant());
    done->deleteLater();
  });
}

// The whole message, its signature checked here: a slot typed (QString, QString, QDBusVariant)
// is never connected.
void PortalColorScheme::onSettingChanged(const QDBusMessage& message) {
  if (!carries(message, u"ssv")) return;
  const QList<QVariant> arguments = message.arguments();
  if (arguments[0].toString() == kGroup && arguments[1].toString() == kKey) take(arguments[2]);
}

// 1 prefers dark, 2 prefers light, 0 (and any other number) states no preference; a value
// that is no uint32 is not the setting and changes nothing.
void PortalColorScheme::take(const QVariant& value) {
  const std::optional<std::uint32_t> scheme = valueIn<std::uint32_t>(unwrapped(value));
  if (!scheme) return;
  auto next = *scheme == 1   ? ColorSchemePreference::dark
              : *scheme == 2 ? ColorSchemePreference::light
                             : ColorSchemePreference::none;
  if (next == preference_) return;
  preference_ = next;
  observers_.notify();
}

}  // namespace vesk
