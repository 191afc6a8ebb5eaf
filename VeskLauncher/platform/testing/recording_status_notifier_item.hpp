#pragma once
// A StatusNotifier item that keeps what it is offered; the test says whether a host is
// registered and when a watcher holds the item.
#include <QIcon>
#include <QMenu>

#include "platform/change_observers.hpp"
#include "platform/status_notifier_item.hpp"

namespace vesk::testing {

class RecordingStatusNotifierItem final : public StatusNotifierItem {
 public:
  bool hostRegisteredNow() override {
    ++hostQuestions;
    return hostRegistered;
  }
  void offer(const QIcon& icon, QMenu& menu) override {
    offeredIcon = icon;
    offeredMenu = &menu;
  }
  void withdraw() override {
    offeredMenu = nullptr;
    setHeld(false);
  }
  bool held() const override { return held_; }
  Subscription onHeldChange(std::function<void()> observer) override { return observers_.add(std::move(observer)); }

  void setHeld(bool held) {
    if (held == held_) return;
    held_ = held;
    observers_.notify();
  }

  bool hostRegistered = false;
  int hostQuestions = 0;
  QIcon offeredIcon;
  QMenu* offeredMenu = nullptr;  // none while not offered

 private:
  bool held_ = false;
  ChangeObservers observers_;
};

}  // namespace vesk::testing
