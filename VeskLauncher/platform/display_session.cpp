/*
 * Classifies the display session from environment variables and derives from it the Qt platform to
 * request and the message for the user. sessionKindOf alone makes the classification, and the
 * other functions build on its answer. platformToAskFor needs only the variables, so it can run
 * before Qt starts, whereas thisDisplaySession reads the platform Qt has already chosen.
 */
#include "platform/display_session.hpp"

#include <cstdlib>

#include <QGuiApplication>

namespace vesk {

namespace {

std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  // Copied at once, because a later change to the environment may invalidate the pointer getenv
  // returned.
  return std::string(value);
}

}  // namespace

SessionEnvironment SessionEnvironment::ofThisProcess() {
  return {.waylandDisplay = variable("WAYLAND_DISPLAY"),
          .xDisplay = variable("DISPLAY"),
          .sessionType = variable("XDG_SESSION_TYPE"),
          .qtPlatform = variable("QT_QPA_PLATFORM")};
}

SessionKind sessionKindOf(const SessionEnvironment& environment) {
  // Either sign is enough: a session type of "wayland" with neither display variable set gives
  // waylandOnly, not noDisplay. An unset sessionType compares unequal to the string.
  const bool wayland = environment.waylandDisplay || environment.sessionType == "wayland";
  if (wayland) return environment.xDisplay ? SessionKind::xwayland : SessionKind::waylandOnly;
  return environment.xDisplay ? SessionKind::x11 : SessionKind::noDisplay;
}

std::optional<std::string> platformToAskFor(const SessionEnvironment& environment,
                                            const std::optional<std::string>& userPlatform) {
  // A platform named by the user, in either place, wins over the session's kind.
  if (userPlatform || environment.qtPlatform) return std::nullopt;
  // Qt would run natively in a Wayland session; through Xwayland the application keeps its
  // own placement of the panel and every X11 route.
  if (sessionKindOf(environment) == SessionKind::xwayland) return "xcb";
  return std::nullopt;
}

DisplaySession thisDisplaySession() {
  return {.kind = sessionKindOf(SessionEnvironment::ofThisProcess()),
          .windowPlatform = QGuiApplication::platformName().toStdString()};
}

std::string whatCannotWork(SessionKind kind, const std::string& launcherCommand) {
  switch (kind) {
    case SessionKind::x11:
    case SessionKind::xwayland: return {};
    case SessionKind::waylandOnly:
      return "This Wayland session has no Xwayland, so it cannot catch its shortcut itself, type "
             "snippets or text into other windows, or place its panel. Install Xwayland (the package xwayland) "
             "and start the session again, or bind a key of the desktop's to \"" +
             launcherCommand + " --toggle\".";
    case SessionKind::noDisplay:
      return "No display was found (neither DISPLAY nor WAYLAND_DISPLAY is set), so it cannot show "
             "its windows. Start it from within a desktop session.";
  }
  // Reached only by a value outside the enumeration.
  return {};
}

}  // namespace vesk
