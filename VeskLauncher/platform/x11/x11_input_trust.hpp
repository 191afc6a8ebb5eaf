#pragma once
// Input is trusted in an X11 session whose server has the XTEST extension (posting keys)
// and RECORD (watching key presses). Wayland sessions and other Qt
// platforms are not trusted.
#include "platform/input_trust.hpp"

namespace vesk {

class X11InputTrust final : public InputTrust {
 public:
  bool isTrusted() const override;
};

}  // namespace vesk
