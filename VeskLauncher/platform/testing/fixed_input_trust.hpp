#pragma once
// Input trust as the test sets it.
#include "platform/input_trust.hpp"

namespace vesk::testing {

class FixedInputTrust final : public InputTrust {
 public:
  explicit FixedInputTrust(bool trusted = true) : trusted(trusted) {}
  bool isTrusted() const override { return trusted; }
  bool trusted;
};

}  // namespace vesk::testing
