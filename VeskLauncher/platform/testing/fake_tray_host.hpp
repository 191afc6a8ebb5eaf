/*
 * Holds one optional answer, true at first, and notifies observers when set() changes it.
 */
#pragma once
// A tray the test puts up and takes away.
#include "platform/change_observers.hpp"
#include "platform/tray_host.hpp"

namespace vesk::testing {

class FakeTrayHost final : public TrayHost {
 public:
  std::optional<bool> present() const override { return present_; }
  Subscription onChange(std::function<void()> observer) override { return observers_.add(std::move(observer)); }
  void set(std::optional<bool> present) {
    // No value and false count as different, so moving between them is told; repeating a value is
    // silent.
    if (present == present_) return;
    present_ = present;
    observers_.notify();
  }

 private:
  std::optional<bool> present_ = true;
  ChangeObservers observers_;
};

}  // namespace vesk::testing
