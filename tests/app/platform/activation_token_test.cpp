// The X server time a startup id carries: the digits after its last "_TIME", and no time for
// an id without one or with anything but a 32-bit number there.
#include "platform/activation_token.hpp"

#include <gtest/gtest.h>

namespace vesk {
namespace {

TEST(ActivationTokenTest, TheTimeOfAStartupId) {
  const std::pair<const char*, std::uint32_t> cases[] = {
      {"openbox-4711-host-xterm-3_TIME123456", 123456},
      {"gnome-shell-1234-host-foot-1_TIME4294967295", 4294967295u},
      {"a_TIME1-b_TIME77", 77},
      {"", 0},
      {"sway-exec-12", 0},
      {"x_TIME", 0},
      {"x_TIME12x", 0},
      {"x_TIME-5", 0},
      {"x_TIME4294967296", 0},
  };
  for (const auto& [id, time] : cases) {
    EXPECT_EQ(ActivationToken{.startupId = id}.startupTime(), time) << id;
  }
}

}  // namespace
}  // namespace vesk
