/*
 * Reads GNOME Shell's version property over the session bus and reduces it to its leading number,
 * passing nothing on when the call fails or the value is no usable text.
 */
#include "platform/dbus/gnome_shell_version.hpp"

#include <charconv>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include "platform/dbus/dbus_message_shape.hpp"

namespace vesk {

// Parsing stops at the first character that is no digit: "47.2" gives 47 and "3.38.4" gives 3.
// Empty text and a number too large for int give nothing.
std::optional<int> majorVersion(std::string_view version) {
  int major = 0;
  auto [end, error] = std::from_chars(version.data(), version.data() + version.size(), major);
  if (error != std::errc() || end == version.data()) return std::nullopt;
  return major;
}

void GnomeShellVersion::ask(std::function<void(std::optional<int>)> answer) {
  auto bus = QDBusConnection::sessionBus();
  // Here the answer runs before ask() returns, so callers must be ready for it by then.
  if (!bus.isConnected()) return answer(std::nullopt);
  auto call =
      QDBusMessage::createMethodCall("org.gnome.Shell", "/org/gnome/Shell", "org.freedesktop.DBus.Properties", "Get");
  call << QStringLiteral("org.gnome.Shell") << QStringLiteral("ShellVersion");
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [answer = std::move(answer)](QDBusPendingCallWatcher* done) {
            QDBusPendingReply<QDBusVariant> reply = *done;
            done->deleteLater();
            if (reply.isError()) return answer(std::nullopt);
            const std::optional<QString> version = valueIn<QString>(reply.value().variant());
            answer(version ? majorVersion(version->toStdString()) : std::nullopt);
          });
}

}  // namespace vesk
