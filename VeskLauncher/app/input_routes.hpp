#pragma once
// The routes of synthetic keys and of the active application, chosen once at start by what
// the session offers: in an X11 session XTest and the window manager's active window; in a
// Wayland session those for X11 windows (through Xwayland) and, for native windows, the
// compositor's virtual keyboard (else the RemoteDesktop portal) and its toplevel list
// (wlroots), else a KWin script on KDE (elsewhere the native window's application stays
// unknown). The windows and
// services see one KeyPoster and one ActiveApplicationTracker. Main thread only; made after
// the QApplication.
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/active_application.hpp"
#include "platform/expected_key_events.hpp"
#include "platform/key_poster.hpp"
#include "platform/session_active_application.hpp"
#include "platform/session_key_poster.hpp"
#include "platform/wayland/wayland_connection.hpp"
#include "platform/x11/x11_active_application.hpp"
#include "platform/x11/x11_key_poster.hpp"

namespace vesk {

class InputRoutes {
 public:
  // `wayland` is the application's own connection in a Wayland session, null elsewhere and
  // where the compositor could not be reached (the RemoteDesktop portal is then the route
  // into native windows); the portal's permission is kept in `dataFolder`.
  InputRoutes(ExpectedKeyEvents& expected, bool waylandSession, wayland::WaylandConnection* wayland,
              const std::filesystem::path& dataFolder);
  ~InputRoutes();
  InputRoutes(const InputRoutes&) = delete;
  InputRoutes& operator=(const InputRoutes&) = delete;

  KeyPoster& keys();
  ActiveApplicationTracker& applications();

 private:
  X11ActiveApplicationTracker x11Applications_;
  X11KeyPoster x11Keys_;
  std::unique_ptr<ActiveApplicationTracker> nativeApplications_;
  std::unique_ptr<KeyPoster> nativeKeys_;
  std::optional<SessionActiveApplicationTracker> sessionApplications_;
  std::optional<SessionKeyPoster> sessionKeys_;
};

}  // namespace vesk
