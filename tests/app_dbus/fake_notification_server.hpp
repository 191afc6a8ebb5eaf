#pragma once
// A notification server the test plays on the private bus: it owns
// org.freedesktop.Notifications, names its capabilities when asked and answers each Notify
// with the next id (CloseNotification with nothing). Its calls are a FakeService's.
#include <atomic>
#include <memory>

#include <QStringList>

#include "app_dbus/fake_service.hpp"

namespace vesk::testing {

inline std::unique_ptr<FakeService> fakeNotificationServer(QStringList capabilities = {"body"},
                                                           const QString& connection = {}) {
  auto ids = std::make_shared<std::atomic<quint32>>(0);
  return std::make_unique<FakeService>(
      "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
      FakeServiceOptions{.reply = [capabilities, ids](const QDBusMessage& call) -> QList<QVariant> {
                           if (call.member() == "GetCapabilities") return {capabilities};
                           if (call.member() == "CloseNotification") return {};
                           return {QVariant::fromValue(++*ids)};
                         },
                         .connection = connection});
}

}  // namespace vesk::testing
