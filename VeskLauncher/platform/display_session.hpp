#pragma once
// The kind of display session the application runs in, and the Qt platform its windows run
// on: read once at start from the environment and the platform the user named, then asked by
// whatever chooses between the X11 and the Wayland form of a service or the words that
// describe it. Plain values and functions: any thread, except thisDisplaySession() (main
// thread, once the QApplication exists).
#include <optional>
#include <string>

namespace vesk {

// The environment variables that tell the sessions apart, as a process finds them.
struct SessionEnvironment {
  std::optional<std::string> waylandDisplay;  // WAYLAND_DISPLAY
  std::optional<std::string> xDisplay;        // DISPLAY: an X server, Xwayland in a Wayland session
  std::optional<std::string> sessionType;     // XDG_SESSION_TYPE: "x11", "wayland", "tty", …
  std::optional<std::string> qtPlatform;      // QT_QPA_PLATFORM: the user's own choice for Qt

  // This process's; an empty value counts as unset.
  static SessionEnvironment ofThisProcess();

  bool operator==(const SessionEnvironment&) const = default;
};

enum class SessionKind {
  x11,          // an X11 session: every X11 route works
  xwayland,     // a Wayland session with Xwayland: our windows run through Xwayland; the X11
                // routes reach X11 windows only, the desktop's own ones reach the rest
  waylandOnly,  // a Wayland session without Xwayland: no X11 route can work
  noDisplay     // neither an X server nor a Wayland compositor is named
};

// The session `environment` describes. A Wayland compositor named (WAYLAND_DISPLAY), or a
// session that says it is Wayland, makes a Wayland session; DISPLAY beside it is its Xwayland.
SessionKind sessionKindOf(const SessionEnvironment& environment);

// The platform to name to Qt on the command line, so that the windows run where the
// application places and focuses them as it should: "xcb" in a Wayland session with Xwayland.
// Nothing where Qt's own choice is right or the user made one (`userPlatform`, from our
// command line, or QT_QPA_PLATFORM). Never put into the environment: what we start would
// inherit it.
std::optional<std::string> platformToAskFor(const SessionEnvironment& environment,
                                            const std::optional<std::string>& userPlatform);

struct DisplaySession {
  SessionKind kind = SessionKind::x11;
  // The Qt platform our windows run on ("xcb", "wayland", "offscreen", …).
  std::string windowPlatform = "xcb";

  bool isWayland() const { return kind == SessionKind::xwayland || kind == SessionKind::waylandOnly; }
  // Whether our windows are X11 windows, which the X11 forms of the services can reach.
  bool windowsOnX11() const { return windowPlatform == "xcb"; }

  bool operator==(const DisplaySession&) const = default;
};

// This process's session: the environment's kind and the platform the running QApplication
// chose. Main thread, once the QApplication exists.
DisplaySession thisDisplaySession();

// What cannot work in a session of `kind`, in a sentence a user can act on; empty where
// everything works.
std::string whatCannotWork(SessionKind kind, const std::string& launcherCommand);

}  // namespace vesk
