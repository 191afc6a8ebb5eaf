#include "platform/dbus/file_manager_client.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QStringList>

namespace vesk {

void FileManagerClient::call(const QString& method, const QString& uri, std::function<void()> whenUnavailable) {
  QDBusMessage message = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                        QStringLiteral("/org/freedesktop/FileManager1"),
                                                        QStringLiteral("org.freedesktop.FileManager1"), method);
  // The items, then the start-up id of the request (none).
  message << QStringList{uri} << QString();
  auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(message), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [whenUnavailable = std::move(whenUnavailable)](QDBusPendingCallWatcher* finished) {
            if (finished->isError()) whenUnavailable();
            finished->deleteLater();
          });
}

}  // namespace vesk
