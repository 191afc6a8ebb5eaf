#include "platform/dbus/dbus_notifications.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace vesk {

void DBusNotifications::post(const std::string& title, const std::string& body) {
  QDBusMessage message = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
      QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
  // Application name, no notification to replace, no icon, summary, body, no actions, no
  // hints, and the server's own expiry.
  message << QStringLiteral("Vesk Launcher") << quint32(0) << QString() << QString::fromStdString(title)
          << QString::fromStdString(body) << QStringList() << QVariantMap() << qint32(-1);
  QDBusConnection::sessionBus().send(message);
}

}  // namespace vesk
