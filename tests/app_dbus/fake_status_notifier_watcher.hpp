#pragma once
// org.kde.StatusNotifierWatcher as a bar holds it, with a host registered unless `host` says
// otherwise (the test may change it, and emit StatusNotifierHostRegistered): it records the
// items that register and answers on a thread of its own, as a bar's process does, so that a
// question the application waits for gets its answer. leave() is the bar ending.
#include <atomic>
#include <memory>

#include <QDBusVariant>

#include "app_dbus/fake_service.hpp"

namespace vesk::testing {

inline std::unique_ptr<FakeService> startStatusNotifierWatcher(std::shared_ptr<std::atomic<bool>> host = nullptr) {
  FakeServiceOptions options;
  options.reply = [host](const QDBusMessage& call) -> QList<QVariant> {
    if (call.member() == "Get") return {QVariant::fromValue(QDBusVariant(!host || host->load()))};
    return {};
  };
  options.ownThread = true;
  return std::make_unique<FakeService>("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher", options);
}

// The names items registered under, first to last.
inline QStringList registeredItems(const FakeService& watcher) {
  QStringList items;
  for (const QDBusMessage& call : watcher.calls("RegisterStatusNotifierItem"))
    items.push_back(call.arguments().value(0).toString());
  return items;
}

}  // namespace vesk::testing
