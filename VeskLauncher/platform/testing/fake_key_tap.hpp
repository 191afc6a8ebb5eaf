#pragma once
// A key tap a test types into: send() reports an event at once while the tap is installed
// (and is ignored otherwise); `refuse` makes install() fail.
#include "platform/key_tap.hpp"

namespace vesk::testing {

class FakeKeyTap final : public KeyTap {
 public:
  bool install(Handler handler) override {
    if (refuse) return false;
    handler_ = std::move(handler);
    ++installs;
    return true;
  }
  void remove() override { handler_ = nullptr; }
  bool isInstalled() const override { return static_cast<bool>(handler_); }

  void send(const TapEvent& event) {
    if (handler_) handler_(event);
  }

  bool refuse = false;
  int installs = 0;

 private:
  Handler handler_;
};

}  // namespace vesk::testing
