/*
 * Picks how keys are sent and how the active application is followed, once, in the constructor.
 * The X11 routes are made in every session; a Wayland session adds native ones and joins each pair
 * in a session object. The accessors return that object where it exists, else the X11 route.
 */
#include "app/input_routes.hpp"

#include <cstdlib>

#include <QDBusConnection>
#include <QStandardPaths>

#include "platform/dbus/kwin_active_window.hpp"
#include "platform/dbus/portal_remote_desktop.hpp"
#include "platform/session_abilities.hpp"
#include "platform/wayland/wayland_toplevels.hpp"
#include "platform/wayland/wayland_virtual_keyboard.hpp"

namespace vesk {

InputRoutes::InputRoutes(ExpectedKeyEvents& expected, bool waylandSession, wayland::WaylandConnection* wayland,
                         const std::filesystem::path& dataFolder)
    : x11Applications_(waylandSession), x11Keys_(expected) {
  // Leaves both session objects empty, which is what makes the accessors fall back to X11.
  if (!waylandSession) return;
  if (wayland) {
    nativeApplications_ = WaylandToplevels::over(*wayland);
    nativeKeys_ = WaylandVirtualKeyboard::over(*wayland);
  }
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  // Reached with no tracker when there is no connection or the compositor gave no toplevel list.
  if (!nativeApplications_ && desktop && namesDesktop(desktop, "KDE")) {
    // The script KWin reads lives in the runtime folder, private to the user, else in the data folder.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    nativeApplications_ = std::make_unique<KWinActiveWindow>(
        QDBusConnection::sessionBus(), runtime.isEmpty() ? dataFolder : std::filesystem::path(runtime.toStdString()));
  }
  if (!nativeKeys_) {
    nativeKeys_ =
        std::make_unique<PortalRemoteDesktop>(QDBusConnection::sessionBus(), dataFolder / "remote-desktop-token");
  }
  // Comes last, as the session objects take the pointers chosen above; the tracker's may still be
  // null.
  sessionApplications_.emplace(x11Applications_, nativeApplications_.get());
  sessionKeys_.emplace(x11Keys_, nativeKeys_.get(), x11Applications_);
}

InputRoutes::~InputRoutes() = default;

KeyPoster& InputRoutes::keys() {
  if (sessionKeys_) return *sessionKeys_;
  return x11Keys_;
}

ActiveApplicationTracker& InputRoutes::applications() {
  if (sessionApplications_) return *sessionApplications_;
  return x11Applications_;
}

}  // namespace vesk
