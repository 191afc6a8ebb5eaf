#include <algorithm>

#include <QWidget>

#include "platform/window_activation.hpp"
#include "platform/x11/x11_connection.hpp"

namespace vesk {

namespace {

// Source indication "application": a request made for the user's own input, with its time.
constexpr std::uint32_t sourceApplication = 1;

}  // namespace

void requestActivation(QWidget& window, std::uint32_t userTime) {
  auto x = x11::qtConnection();
  if (!x) {
    window.activateWindow();
    return;
  }
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_atom_t active = x11::internAtom(x->connection, "_NET_ACTIVE_WINDOW");
  const auto supported = x11::propertyValues(x->connection, x->root, x11::internAtom(x->connection, "_NET_SUPPORTED"));
  if (std::find(supported.begin(), supported.end(), active) != supported.end()) {
    if (userTime != XCB_CURRENT_TIME) {
      const xcb_atom_t userTimeAtom = x11::internAtom(x->connection, "_NET_WM_USER_TIME");
      xcb_change_property(x->connection, XCB_PROP_MODE_REPLACE, id, userTimeAtom, XCB_ATOM_CARDINAL, 32, 1, &userTime);
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = active;
    message.data.data32[0] = sourceApplication;
    message.data.data32[1] = userTime;
    xcb_send_event(x->connection, 0, x->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(x->connection);
  } else {
    // Without a window manager Qt sets the focus itself once the window is mapped.
    window.activateWindow();
  }
}

}  // namespace vesk
