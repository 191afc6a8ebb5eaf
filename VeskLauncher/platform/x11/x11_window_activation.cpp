#include <cstdlib>
#include <memory>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWidget>

#include "platform/window_activation.hpp"
#include "platform/x11/x11_connection.hpp"

namespace vesk {

namespace {

// Source indication "application": a request made for the user's own input, with its time.
constexpr std::uint32_t sourceApplication = 1;

// The X server's FocusIn for the window, as Qt's connection receives it (the events go on to
// Qt unchanged), and where the server's focus is when asked.
class X11AskedFocus final : public AskedFocus, public QAbstractNativeEventFilter {
 public:
  X11AskedFocus(x11::QtConnection x, xcb_window_t window) : x_(x), window_(window) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~X11AskedFocus() override {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
  }

  bool stillOnItsWay() const override {
    if (!arrived_) return true;
    std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
        xcb_get_input_focus_reply(x_.connection, xcb_get_input_focus(x_.connection), nullptr), &std::free);
    return focus && focus->focus == window_;
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (arrived_ || eventType != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_FOCUS_IN) return false;
    auto* focus = reinterpret_cast<xcb_focus_in_event_t*>(event);
    // As Qt counts it: the pointer's focus, and the events of a keyboard grab, are not the window's.
    arrived_ = focus->event == window_ && focus->detail != XCB_NOTIFY_DETAIL_POINTER &&
               focus->mode != XCB_NOTIFY_MODE_GRAB && focus->mode != XCB_NOTIFY_MODE_UNGRAB;
    return false;
  }

 private:
  x11::QtConnection x_;
  xcb_window_t window_;
  bool arrived_ = false;
};

// Where Qt's platform is not X11 the window system's word is Qt's own.
class QtAskedFocus final : public AskedFocus {
 public:
  bool stillOnItsWay() const override { return false; }
};

}  // namespace

std::unique_ptr<AskedFocus> watchAskedFocus(QWidget& window) {
  auto x = x11::qtConnection();
  if (!x) return std::make_unique<QtAskedFocus>();
  return std::make_unique<X11AskedFocus>(*x, static_cast<xcb_window_t>(window.winId()));
}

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
