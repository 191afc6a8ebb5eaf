// The arguments the QApplication is made with: Xwayland named in a Wayland session that has
// it, the user's platform whenever given, and nothing else.
#include "app/qt_arguments.hpp"

#include <gtest/gtest.h>

namespace vesk {
namespace {

TEST(QtArgumentsTest, ThePlatformNamedToQt) {
  using Arguments = std::vector<std::string>;
  const SessionEnvironment x11{.xDisplay = ":0", .sessionType = "x11"};
  const SessionEnvironment xwayland{.waylandDisplay = "wayland-0", .xDisplay = ":0", .sessionType = "wayland"};
  const SessionEnvironment waylandOnly{.waylandDisplay = "wayland-0", .sessionType = "wayland"};
  const SessionEnvironment userChoice{
      .waylandDisplay = "wayland-0", .xDisplay = ":0", .sessionType = "wayland", .qtPlatform = "wayland"};
  struct Case {
    const char* what;
    std::optional<std::string> userPlatform;
    SessionEnvironment environment;
    Arguments expected;
  };
  const Case cases[] = {
      {"an X11 session", {}, x11, {"/usr/bin/VeskLauncher"}},
      {"a Wayland session with Xwayland", {}, xwayland, {"/usr/bin/VeskLauncher", "-platform", "xcb"}},
      {"a Wayland session without it", {}, waylandOnly, {"/usr/bin/VeskLauncher"}},
      {"the user's -platform", "wayland", xwayland, {"/usr/bin/VeskLauncher", "-platform", "wayland"}},
      {"the user's -platform in an X11 session", "offscreen", x11, {"/usr/bin/VeskLauncher", "-platform", "offscreen"}},
      {"the user's QT_QPA_PLATFORM, which Qt reads itself", {}, userChoice, {"/usr/bin/VeskLauncher"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qtArgumentsFor("/usr/bin/VeskLauncher", c.userPlatform, c.environment), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace vesk
