#include "platform/dbus/portal_color_scheme.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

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

// The whole message, whatever its signature: a slot typed (QString, QString, QDBusVariant) is
// never connected.
void PortalColorScheme::onSettingChanged(const QDBusMessage& message) {
  const QList<QVariant> arguments = message.arguments();
  if (arguments.size() == 3 && arguments[0].toString() == kGroup && arguments[1].toString() == kKey) take(arguments[2]);
}

// 1 prefers dark, 2 prefers light, 0 (and anything else) states no preference.
void PortalColorScheme::take(const QVariant& value) {
  bool ok = false;
  const uint scheme = unwrapped(value).toUInt(&ok);
  auto next = !ok           ? ColorSchemePreference::none
              : scheme == 1 ? ColorSchemePreference::dark
              : scheme == 2 ? ColorSchemePreference::light
                            : ColorSchemePreference::none;
  if (next == preference_) return;
  preference_ = next;
  observers_.notify();
}

}  // namespace vesk
