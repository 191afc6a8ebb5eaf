#include <QWidget>

#include "platform/window_activation.hpp"
#include "platform/x11/x11_connection.hpp"

namespace vesk {

namespace {

// Source indication "application": a request made for the user's own input, with its time.
constexpr std::uint32_t sourceApplication = 1;

}  // namespace

void requestActivation(QWidget& window, const ActivationToken& token) {
  auto x = x11::qtConnection();
  if (!x) {
    window.activateWindow();
    return;
  }
  const auto id = static_cast<xcb_window_t>(window.winId());
  if (x11::windowManagerSupports(*x, x11::internAtom(x->connection, "_NET_ACTIVE_WINDOW"))) {
    // Without a time of its own the request comes from the user's action just now: a window
    // manager takes a request without a time for an old one and keeps the focus where it is.
    std::uint32_t userTime = token.startupTime();
    if (userTime == XCB_CURRENT_TIME) userTime = x11::serverTime();
    if (userTime != XCB_CURRENT_TIME) {
      const xcb_atom_t userTimeAtom = x11::internAtom(x->connection, "_NET_WM_USER_TIME");
      xcb_change_property(x->connection, XCB_PROP_MODE_REPLACE, id, userTimeAtom, XCB_ATOM_CARDINAL, 32, 1, &userTime);
    }
    x11::sendActiveWindowRequest(*x, id, sourceApplication, userTime);
    xcb_flush(x->connection);
  } else {
    // Without a window manager Qt sets the focus itself once the window is mapped.
    window.activateWindow();
  }
}

}  // namespace vesk
