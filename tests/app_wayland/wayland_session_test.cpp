// The C++ form of the Wayland fixture: the test process sees the session while the object
// lives, can drive the shell fixture, and nothing of the session remains afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/wayland_session.hpp"

namespace vesk::testing {
namespace {

std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(WaylandSession, PointsTheTestAtTheSessionWhileItLivesAndEndsIt) {
  const std::optional<std::string> displayBefore = variable("DISPLAY");
  std::filesystem::path socket;
  {
    WaylandSession session(Compositor::sway);
    if (session.skipped()) GTEST_SKIP() << session.skipReason();
    ASSERT_TRUE(variable("WAYLAND_DISPLAY") && variable("XDG_RUNTIME_DIR") && variable("DISPLAY"));
    EXPECT_EQ(variable("XDG_SESSION_TYPE"), "wayland");
    socket = std::filesystem::path(*variable("XDG_RUNTIME_DIR")) / *variable("WAYLAND_DISPLAY");
    EXPECT_TRUE(std::filesystem::exists(socket));

    // The test's own programs reach the compositor and its Xwayland.
    EXPECT_TRUE(session.call("vesk_wayland_window")) << session.output();
    EXPECT_TRUE(session.call("vesk_wayland_window_says focus-in")) << session.output();
    EXPECT_TRUE(session.call("xdpyinfo >/dev/null"));
    EXPECT_FALSE(session.call("vesk_wayland_window_says never-said"));
  }
  EXPECT_EQ(variable("DISPLAY"), displayBefore);
  EXPECT_FALSE(std::filesystem::exists(socket));
}

}  // namespace
}  // namespace vesk::testing
