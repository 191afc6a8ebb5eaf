#pragma once
// org.kde.StatusNotifierWatcher as a bar holds it, with a host registered unless `host` says
// otherwise (the test may change it, and emit StatusNotifierHostRegistered): it records the
// items that register and answers on a thread of its own, as a bar's process does, so that a
// question the application waits for gets its answer. leave() is the bar ending.
// floodHostSignals() is a watcher gone wrong, announcing hosts without end.
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <QDBusVariant>

#include "app_dbus/fake_service.hpp"

namespace vesk::testing {

// `holdAnswers`: a watcher that hangs, answering nothing until released.
inline std::unique_ptr<FakeService> startStatusNotifierWatcher(std::shared_ptr<std::atomic<bool>> host = nullptr,
                                                               bool holdAnswers = false) {
  FakeServiceOptions options;
  options.holdAnswers = holdAnswers;
  options.reply = [host](const QDBusMessage& call) -> QList<QVariant> {
    if (call.member() == "Get") return {QVariant::fromValue(QDBusVariant(!host || host->load()))};
    return {};
  };
  options.ownThread = true;
  return std::make_unique<FakeService>("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher", options);
}

// Emits StatusNotifierHostRegistered `count` times, `perSecond` a second (as near as the
// bus allows), from the calling thread; gives up after `limit` whatever the count.
inline int floodHostSignals(FakeService& watcher, int count, int perSecond, std::chrono::milliseconds limit) {
  const auto start = std::chrono::steady_clock::now();
  int sent = 0;
  while (sent < count) {
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (elapsed > limit) break;
    const auto due = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() * perSecond / 1000 + 1;
    if (sent >= due) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    watcher.emitSignal("org.kde.StatusNotifierWatcher", "StatusNotifierHostRegistered", {});
    ++sent;
  }
  return sent;
}

// The names items registered under, first to last.
inline QStringList registeredItems(const FakeService& watcher) {
  QStringList items;
  for (const QDBusMessage& call : watcher.calls("RegisterStatusNotifierItem"))
    items.push_back(call.arguments().value(0).toString());
  return items;
}

}  // namespace vesk::testing
