/*
 * Turns key combinations into passive grabs on the root window and calls the press handler with
 * the id of the grab that a key press matches. grabs_ holds what the server has granted, while
 * held_ and released_ let the event filter tell a fresh press from auto-repeat. Without a Qt xcb
 * connection no filter is installed and every grab is refused.
 */
#include "platform/x11/x11_hot_key_grabber.hpp"

#include <QCoreApplication>

#include <array>
#include <cstdlib>
#include <memory>

#include "platform/x11/x11_key_table.hpp"

namespace vesk {

namespace {

// A grab matches only the exact modifier state, so each combination is grabbed with every
// state of the two lock keys.
constexpr std::array<std::uint16_t, 4> lockStates = {0, x11::lockMask, x11::mod2Mask, x11::lockMask | x11::mod2Mask};

// The low byte holds the modifiers; the bits above it include the mouse buttons. Control (0x04)
// with Mod2 (0x10) and button 1 (0x100) arrives as 0x114 and leaves 0x04, which can equal a stored
// grab.
std::uint16_t withoutLocks(std::uint16_t state) { return state & 0xFF & ~(x11::lockMask | x11::mod2Mask); }

}  // namespace

X11HotKeyGrabber::X11HotKeyGrabber() : x_(x11::qtConnection()) {
  if (x_) QCoreApplication::instance()->installNativeEventFilter(this);
}

X11HotKeyGrabber::~X11HotKeyGrabber() {
  if (!x_) return;
  for (const auto& [id, grab] : grabs_) release(grab);
  xcb_flush(x_->connection);
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11HotKeyGrabber::grab(std::uint32_t id, const KeyCombo& combo, const HotKeyPurpose&) {
  auto keycode = x11::xKeycode(combo.keyCode);
  if (!x_ || !keycode || grabs_.contains(id)) return false;
  Grab wanted{*keycode, x11::modifierMask(combo.modifiers)};
  // The server lets one client grab the same combination twice, but a single ungrab would then end
  // it for both ids, so a duplicate is refused here.
  for (const auto& [otherID, other] : grabs_) {
    if (other.keycode == wanted.keycode && other.modifiers == wanted.modifiers) return false;
  }
  std::array<xcb_void_cookie_t, lockStates.size()> cookies;
  // For Control (0x04) the four requests carry 0x04, 0x06, 0x14 and 0x16. All are sent before the
  // first check waits for the server.
  for (std::size_t i = 0; i < lockStates.size(); ++i) {
    cookies[i] = xcb_grab_key_checked(x_->connection, 0, x_->root, wanted.modifiers | lockStates[i], wanted.keycode,
                                      XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
  }
  bool refused = false;
  for (auto cookie : cookies) {
    std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(xcb_request_check(x_->connection, cookie),
                                                                     &std::free);
    if (error) refused = true;  // BadAccess: another client holds this combination
  }
  if (refused) {
    // Ungrabbing never touches another client's grab, so releasing all four is safe.
    release(wanted);
    xcb_flush(x_->connection);
    return false;
  }
  // Recorded only once all four states are granted, so a refused grab leaves grabs_ as it was.
  grabs_.emplace(id, wanted);
  return true;
}

void X11HotKeyGrabber::ungrab(std::uint32_t id) {
  auto it = grabs_.find(id);
  if (it == grabs_.end()) return;
  release(it->second);
  // A keycode left in held_ would make the first press after a new grab of that key look like a
  // repeat.
  held_.erase(it->second.keycode);
  grabs_.erase(it);
  xcb_flush(x_->connection);
}

bool X11HotKeyGrabber::takeKeyboard(std::uintptr_t window) {
  if (!x_ || window == 0) return false;
  // Owner events: presses in the application's own windows reach them as usual.
  const auto cookie = xcb_grab_keyboard(x_->connection, 1, static_cast<xcb_window_t>(window), XCB_CURRENT_TIME,
                                        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
  std::unique_ptr<xcb_grab_keyboard_reply_t, decltype(&std::free)> reply(
      xcb_grab_keyboard_reply(x_->connection, cookie, nullptr), &std::free);
  // The server can answer and still decline, for instance when another client has the keyboard or
  // the window is not viewable, so the status counts too.
  return reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
}

void X11HotKeyGrabber::releaseKeyboard() {
  if (!x_) return;
  xcb_ungrab_keyboard(x_->connection, XCB_CURRENT_TIME);
  xcb_flush(x_->connection);
}

// Only queues the requests; each caller flushes afterwards.
void X11HotKeyGrabber::release(const Grab& grab) {
  for (auto lock : lockStates) xcb_ungrab_key(x_->connection, grab.keycode, x_->root, grab.modifiers | lock);
}

bool X11HotKeyGrabber::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  auto* event = static_cast<xcb_generic_event_t*>(message);
  auto type = event->response_type & ~0x80;
  if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) return false;
  auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
  // Passive grabs report relative to the root; key events for other windows, such as the one given
  // to takeKeyboard, go on to Qt.
  if (key->event != x_->root) return false;
  if (type == XCB_KEY_RELEASE) {
    held_.erase(key->detail);
    // Kept for the repeat test below: a release at time 5000 followed by a press at 5000 is
    // auto-repeat, while a press at 5080 is a new one.
    released_[key->detail] = key->time;
    return true;
  }
  for (const auto& [id, grab] : grabs_) {
    if (grab.keycode != key->detail || grab.modifiers != withoutLocks(key->state)) continue;
    // A held key repeats as more presses; without detectable auto-repeat each comes right
    // after a release with the same time.
    bool repeat =
        held_.contains(key->detail) || (released_.contains(key->detail) && released_[key->detail] == key->time);
    held_.insert(key->detail);
    if (!repeat && handler_) handler_(id, HotKeyPress{});
    // Repeats are swallowed like first presses, but do not reach the handler.
    return true;
  }
  return false;
}

}  // namespace vesk
