#pragma once
// The active application as a test sets it. activate() is recorded and, unless a test
// makes windows refuse, makes that window's application active at once.
#include <map>
#include <memory>
#include <vector>

#include "platform/active_application.hpp"
#include "platform/change_observers.hpp"

namespace vesk::testing {

class FakeActiveApplicationTracker final : public ActiveApplicationTracker {
 public:
  std::optional<ActiveApplication> current() const override { return active_; }
  void activate(WindowId window) override;
  Subscription onChange(std::function<void()> observer) override { return observers_.add(std::move(observer)); }
  bool tellsEveryApplication() const override { return tellsEvery; }

  // Makes `app` (or nothing) active and tells the observers.
  void setActive(std::optional<ActiveApplication> app);
  // Applications activate() can bring back, by window.
  std::map<WindowId, ActiveApplication> windows;
  bool refuseActivation = false;
  bool tellsEvery = true;
  std::vector<WindowId> activations;

 private:
  std::optional<ActiveApplication> active_;
  ChangeObservers observers_;
};

}  // namespace vesk::testing
