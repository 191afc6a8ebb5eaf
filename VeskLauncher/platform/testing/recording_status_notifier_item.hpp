#pragma once
// A StatusNotifier item that keeps what it is offered; the test says whether a watcher is on
// the bus (none, as far as the item knows, unless it says otherwise) and when one holds the item.
#include <QIcon>
#include <QMenu>

#include "platform/change_observers.hpp"
#include "platform/status_notifier_item.hpp"

namespace vesk::testing {

class RecordingStatusNotifierItem final : public StatusNotifierItem {
 public:
  void offer(const QIcon& icon, QMenu& menu) override {
    offeredIcon = icon;
    offeredMenu = &menu;
  }
  void withdraw() override {
    offeredMenu = nullptr;
    setHeld(false);
  }
  std::optional<bool> watcherPresent() const override { return watcher_; }
  bool held() const override { return held_; }
  Subscription onChange(std::function<void()> observer) override { return observers_.add(std::move(observer)); }

  void setWatcherPresent(std::optional<bool> present) {
    if (present == watcher_) return;
    watcher_ = present;
    observers_.notify();
  }
  void setHeld(bool held) {
    if (held == held_) return;
    held_ = held;
    observers_.notify();
  }

  QIcon offeredIcon;
  QMenu* offeredMenu = nullptr;  // none while not offered

 private:
  std::optional<bool> watcher_ = false;
  bool held_ = false;
  ChangeObservers observers_;
};

}  // namespace vesk::testing
