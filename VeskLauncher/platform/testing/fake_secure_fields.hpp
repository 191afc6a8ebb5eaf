#pragma once
// A secure-field watch a test moves the focus of: focusOn() changes what focus() says and tells
// the watcher at once while started (each focusOn(unsettled) is a move of the focus); `reach`
// is answered at once to followReach().
#include "platform/secure_fields.hpp"

namespace vesk::testing {

class FakeSecureFields final : public SecureFieldWatch {
 public:
  void start(std::function<void()> changed) override {
    changed_ = std::move(changed);
    ++starts;
  }
  void stop() override {
    changed_ = nullptr;
    focus_ = Focus::plain;
  }
  Focus focus() const override { return focus_; }
  void followReach(std::function<void(SecureFieldReach)> answer) override { answer(reach); }

  bool isStarted() const { return static_cast<bool>(changed_); }
  void focusOn(Focus focus) {
    if (!changed_) return;
    focus_ = focus;
    changed_();
  }

  SecureFieldReach reach;
  int starts = 0;

 private:
  std::function<void()> changed_;
  Focus focus_ = Focus::plain;
};

}  // namespace vesk::testing
