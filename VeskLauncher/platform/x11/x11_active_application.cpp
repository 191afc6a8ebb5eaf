#include "platform/x11/x11_active_application.hpp"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

namespace vesk {

namespace {

// Source indication "pager": the request comes on the user's behalf, which window managers
// honour where they would refuse an application stealing the focus.
constexpr std::uint32_t sourcePager = 2;

// The window holding the input focus; none when no window or the pointer's window has it.
xcb_window_t inputFocus(xcb_connection_t* connection) {
  std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
      xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
  if (!focus || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT) return XCB_NONE;
  return focus->focus;
}

// Climbs from `window` towards the root: `goal` when it is `window` or holds it, else the
// child of the root that holds `window` (the window itself without a window manager, its
// frame with one); none when the tree cannot be read.
xcb_window_t climb(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_window_t goal = XCB_NONE) {
  while (window && window != root) {
    if (window == goal) return goal;
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
    if (!tree) return XCB_NONE;
    if (tree->parent == root) return window;
    window = tree->parent;
  }
  return XCB_NONE;
}

// Whether `window` is one of this process's top-level windows (one that Qt has made on the
// server: asking another for its id would make it).
bool isOwnWindow(WindowId window) {
  const QWindowList windows = QGuiApplication::allWindows();
  return std::any_of(windows.begin(), windows.end(),
                     [window](const QWindow* own) { return own->handle() && own->winId() == window; });
}

}  // namespace

X11ActiveApplicationTracker::X11ActiveApplicationTracker(bool focusConfirmsHint)
    : x_(x11::qtConnection()), focusConfirmsHint_(focusConfirmsHint) {
  if (!x_) return;
  // The questions go out together and are answered in one round trip.
  const auto rootAttributes = xcb_get_window_attributes(x_->connection, x_->root);
  const auto atoms =
      x11::internAtoms(x_->connection, {"_NET_ACTIVE_WINDOW", "_GTK_APPLICATION_ID", "_KDE_NET_WM_DESKTOP_FILE"});
  netActiveWindow_ = atoms[0];
  gtkApplicationID_ = atoms[1];
  kdeDesktopFile_ = atoms[2];
  // Property changes of the root window reach Qt's connection already (Qt watches the
  // root for its own needs); adding the mask keeps whatever Qt selected.
  std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
      xcb_get_window_attributes_reply(x_->connection, rootAttributes, nullptr), &std::free);
  if (attributes && !(attributes->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE)) {
    std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(x_->connection, x_->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x_->connection);
  }
  QCoreApplication::instance()->installNativeEventFilter(this);
}

X11ActiveApplicationTracker::~X11ActiveApplicationTracker() {
  if (x_ && QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11ActiveApplicationTracker::windowManagerActivates() const {
  return x11::windowManagerSupports(*x_, netActiveWindow_);
}

WindowId X11ActiveApplicationTracker::activeWindow() const {
  if (windowManagerActivates()) {
    auto active = x11::propertyValues(x_->connection, x_->root, netActiveWindow_);
    const WindowId window = active.empty() ? 0 : active.front();
    const auto held = static_cast<xcb_window_t>(window);
    if (window && focusConfirmsHint_ && climb(x_->connection, x_->root, inputFocus(x_->connection), held) != held)
      return 0;
    return window;
  }
  return climb(x_->connection, x_->root, inputFocus(x_->connection));
}

std::optional<ActiveApplication> X11ActiveApplicationTracker::current() const {
  if (!x_) return std::nullopt;
  WindowId window = activeWindow();
  if (!window) return std::nullopt;
  WindowIdentity identity;
  identity.gtkApplicationID = x11::propertyBytes(x_->connection, window, gtkApplicationID_);
  identity.kdeDesktopFile = x11::propertyBytes(x_->connection, window, kdeDesktopFile_);
  if (auto names = x11::windowClass(x_->connection, window)) {
    identity.instanceName = std::move(names->instanceName);
    identity.className = std::move(names->className);
  }

  IdentifiedApplication identified = identifyApplication(identity, entries_.entries());
  ActiveApplication app;
  app.window = window;
  app.bundleID = identified.bundleID;
  app.name = identified.name;
  app.pasteTarget = identified.pasteTarget;
  app.ownWindow = isOwnWindow(window);
  return app;
}

void X11ActiveApplicationTracker::activate(WindowId window) {
  if (!x_ || !window) return;
  if (windowManagerActivates()) {
    x11::sendActiveWindowRequest(*x_, window, sourcePager, XCB_CURRENT_TIME);
  } else {
    std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(x_->connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_set_input_focus(x_->connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
  }
  xcb_flush(x_->connection);
}

Subscription X11ActiveApplicationTracker::onChange(std::function<void()> observer) {
  return observers_.add(std::move(observer));
}

bool X11ActiveApplicationTracker::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  auto* event = static_cast<xcb_generic_event_t*>(message);
  if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY) return false;
  auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
  if (notify->window != x_->root || notify->atom != netActiveWindow_) return false;
  observers_.notify();
  return false;  // Qt may want the event too
}

}  // namespace vesk
