// Which session the environment describes, and the platform the application names to Qt in
// it: Xwayland in a Wayland session that has it, the user's own choice always, nothing else.
#include "platform/display_session.hpp"

#include <gtest/gtest.h>

namespace vesk {
namespace {

TEST(DisplaySessionTest, TheSessionAndThePlatformNamedToQt) {
  struct Case {
    const char* what;
    SessionEnvironment environment;
    // The value of a -platform argument, kept apart from QT_QPA_PLATFORM, which travels in the
    // environment as qtPlatform; either one stops the application from naming a platform.
    std::optional<std::string> userPlatform;
    SessionKind kind;
    // Empty when Qt is to be left to its own choice.
    std::optional<std::string> asked;
  };
  // A Wayland display name or the session type "wayland" is enough to count as Wayland, and an X
  // display then separates xwayland from waylandOnly. So "wayland-1" with ":0" is xwayland
  // although the type says tty. Without either sign, an X display means x11 and its absence
  // noDisplay. Only xwayland with no choice by the user yields "xcb".
  const Case cases[] = {
      {"an X11 session", {.xDisplay = ":0", .sessionType = "x11"}, {}, SessionKind::x11, {}},
      {"an X server started by hand, no session type", {.xDisplay = ":1"}, {}, SessionKind::x11, {}},
      {"GNOME on Wayland",
       {.waylandDisplay = "wayland-0", .xDisplay = ":0", .sessionType = "wayland"},
       {},
       SessionKind::xwayland,
       "xcb"},
      {"sway started from a console says tty",
       {.waylandDisplay = "wayland-1", .xDisplay = ":0", .sessionType = "tty"},
       {},
       SessionKind::xwayland,
       "xcb"},
      {"a Wayland session type whose compositor name is not passed on",
       {.xDisplay = ":0", .sessionType = "wayland"},
       {},
       SessionKind::xwayland,
       "xcb"},
      {"a compositor without Xwayland",
       {.waylandDisplay = "wayland-0", .sessionType = "wayland"},
       {},
       SessionKind::waylandOnly,
       {}},
      {"a Wayland session type alone", {.sessionType = "wayland"}, {}, SessionKind::waylandOnly, {}},
      {"nothing to show windows on", {.sessionType = "tty"}, {}, SessionKind::noDisplay, {}},
      {"the user's -platform stands",
       {.waylandDisplay = "wayland-0", .xDisplay = ":0", .sessionType = "wayland"},
       "wayland",
       SessionKind::xwayland,
       {}},
      {"the user's QT_QPA_PLATFORM stands",
       {.waylandDisplay = "wayland-0", .xDisplay = ":0", .sessionType = "wayland", .qtPlatform = "wayland"},
       {},
       SessionKind::xwayland,
       {}},
      {"an X11 session asks for nothing, whatever the user named",
       {.xDisplay = ":0", .sessionType = "x11", .qtPlatform = "offscreen"},
       {},
       SessionKind::x11,
       {}},
  };
  for (const Case& c : cases) {
    // The kind comes from the environment alone, so a user who names "wayland" is still in an
    // xwayland session.
    EXPECT_EQ(sessionKindOf(c.environment), c.kind) << c.what;
    // Both checks are non-fatal, so one wrong row hides neither its second result nor the rows
    // after it.
    EXPECT_EQ(platformToAskFor(c.environment, c.userPlatform), c.asked) << c.what;
  }
}

}  // namespace
}  // namespace vesk
