/*
 * Sends one-way requests to the desktop's file manager and previewer over the session bus. Both
 * public methods only build a message and hand it to send(), which watches for the reply and runs
 * the caller's fallback if it is an error.
 */
#include "platform/dbus/file_manager_client.hpp"

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QStringList>

namespace vesk {

void FileManagerClient::call(const QString& method, const QString& uri, std::function<void()> whenUnavailable) {
  QDBusMessage message = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                        QStringLiteral("/org/freedesktop/FileManager1"),
                                                        QStringLiteral("org.freedesktop.FileManager1"), method);
  // The items, then the start-up id of the request (none).
  message << QStringList{uri} << QString();
  send(message, std::move(whenUnavailable));
}

void FileManagerClient::preview(const QString& uri, std::function<void()> whenUnavailable) {
  QDBusMessage message = QDBusMessage::createMethodCall(
      QStringLiteral("org.gnome.NautilusPreviewer"), QStringLiteral("/org/gnome/NautilusPreviewer"),
      QStringLiteral("org.gnome.NautilusPreviewer"), QStringLiteral("ShowFile"));
  // The file, the window to stay above (none), and whether a second request closes it.
  message << uri << 0 << false;
  send(message, std::move(whenUnavailable));
}

void FileManagerClient::send(const QDBusMessage& message, std::function<void()> whenUnavailable) {
  // The watcher is a child of this object and the connection has it as context, so destroying it
  // drops the pending fallback too.
  auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(message), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [whenUnavailable = std::move(whenUnavailable)](QDBusPendingCallWatcher* finished) {
            // Called unchecked: whenUnavailable must hold a function, as an empty std::function
            // throws.
            if (finished->isError()) whenUnavailable();
            finished->deleteLater();
          });
}

}  // namespace vesk
