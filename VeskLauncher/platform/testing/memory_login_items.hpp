#pragma once
// A login item held in memory: the test sets the state and the failure of the next change,
// and reads how many changes were asked for.
#include "platform/login_items.hpp"

namespace vesk::testing {

class MemoryLoginItems final : public LoginItems {
 public:
  bool isEnabled() const override { return enabled; }
  std::optional<LoginItemError> enable() override { return change(true); }
  std::optional<LoginItemError> disable() override { return change(false); }

  bool enabled = false;
  std::optional<LoginItemError> failure;  // the next changes fail with this
  int changes = 0;

 private:
  std::optional<LoginItemError> change(bool to) {
    ++changes;
    if (failure) return failure;
    enabled = to;
    return std::nullopt;
  }
};

}  // namespace vesk::testing
