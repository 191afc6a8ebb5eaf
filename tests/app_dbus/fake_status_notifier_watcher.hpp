#pragma once
// org.kde.StatusNotifierWatcher as a bar holds it, with a host registered: it records the
// items that register and answers on a thread of its own, as a bar's process does, so that
// a question the application waits for gets its answer. leave() is the bar ending.
#include <memory>

#include <QDBusVariant>

#include "app_dbus/fake_service.hpp"

namespace vesk::testing {

inline std::unique_ptr<FakeService> startStatusNotifierWatcher() {
  return std::make_unique<FakeService>("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                                       FakeServiceOptions{.reply = [](const QDBusMessage& call) -> QList<QVariant> {
                                                            if (call.member() == "Get")
                                                              return {QVariant::fromValue(QDBusVariant(true))};
                                                            return {};
                                                          },
                                                          .ownThread = true});
}

// The names items registered under, first to last.
inline QStringList registeredItems(const FakeService& watcher) {
  QStringList items;
  for (const QDBusMessage& call : watcher.calls("RegisterStatusNotifierItem"))
    items.push_back(call.arguments().value(0).toString());
  return items;
}

}  // namespace vesk::testing
