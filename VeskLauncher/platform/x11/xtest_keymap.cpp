/*
 * Mirrors the keymap of one X input device onto another. note() only sets flags from events and
 * sends no requests; follow() acts on them, first finding the two keyboards again if the devices
 * changed, then copying if the source keymap changed. Events must therefore be passed to note()
 * before follow() can have an effect. Without XKB events or a clear pair of keyboards, keyboards_
 * stays empty and nothing is copied.
 */
#include "platform/x11/xtest_keymap.hpp"

#include <X11/XKBlib.h>
#include <X11/extensions/XInput2.h>

#include <string_view>

namespace vesk::x11 {

namespace {

// The name Xwayland gives the keyboard of each of the compositor's seats, its number after it.
constexpr std::string_view xwaylandKeyboard = "xwayland-keyboard";
constexpr unsigned keymapNotices = XkbNewKeyboardNotifyMask | XkbMapNotifyMask;

}  // namespace

XTestKeymap::XTestKeymap(_XDisplay* display, int xkbEventType) : display_(display), xkbEventType_(xkbEventType) {
  // Set by hand so that the first follow() searches for the keyboards and makes the first copy.
  keyboardsChanged_ = true;
  follow();
}

void XTestKeymap::note(const _XEvent& event) {
  if (xkbEventType_ < 0 || event.type != xkbEventType_) return;
  const auto& xkb = reinterpret_cast<const XkbEvent&>(event);
  // Any selected event from the followed keyboard means a new copy; from another device only a
  // new-keyboard notice matters, as the pair may have changed.
  if (keyboards_ && xkb.any.device == static_cast<unsigned>(keyboards_->user)) {
    userKeymapChanged_ = true;
  } else if (xkb.any.xkb_type == XkbNewKeyboardNotify) {
    keyboardsChanged_ = true;
  }
}

void XTestKeymap::follow() {
  if (keyboardsChanged_) {
    keyboardsChanged_ = false;
    const std::optional<Keyboards> found = find();
    // When both are present their ids are compared, so finding the same keyboard again neither
    // selects its events twice nor forces a copy.
    const bool another = found.has_value() != keyboards_.has_value() || (found && found->user != keyboards_->user);
    keyboards_ = found;
    if (another && keyboards_) {
      // Selected before the copy, so a change made during or after it is still announced.
      XkbSelectEvents(display_, static_cast<unsigned>(keyboards_->user), keymapNotices, keymapNotices);
      userKeymapChanged_ = true;
    }
  }
  if (!userKeymapChanged_) return;
  userKeymapChanged_ = false;
  if (keyboards_) copy();
}

std::optional<XTestKeymap::Keyboards> XTestKeymap::find() const {
  if (xkbEventType_ < 0) return std::nullopt;
  int count = 0;
  XIDeviceInfo* devices = XIQueryDevice(display_, XIAllDevices, &count);
  if (!devices) return std::nullopt;
  // The core keyboard's slaves: XTest's, and Xwayland's of the seat. With more than one seat's
  // there is no one keymap to take.
  int master = -1;
  // Slaves are matched against the first master keyboard listed; those attached to other masters
  // are skipped below.
  for (int i = 0; i < count; ++i) {
    if (devices[i].use == XIMasterKeyboard && master < 0) master = devices[i].deviceid;
  }
  std::optional<int> user, xtest;
  bool several = false;
  for (int i = 0; i < count; ++i) {
    const XIDeviceInfo& device = devices[i];
    if (device.use != XISlaveKeyboard || device.attachment != master || !device.name) continue;
    const std::string_view name = device.name;
    if (name.ends_with("XTEST keyboard")) {
      xtest = device.deviceid;
    } else if (name.starts_with(xwaylandKeyboard)) {
      // Becomes true at the second match: two seats' keyboards make the result empty instead of
      // letting the last one win.
      several = several || user.has_value();
      user = device.deviceid;
    }
  }
  // Freed only after the loop, since the names point into this list; the ids kept are plain
  // numbers.
  XIFreeDeviceInfo(devices);
  if (!user || !xtest || several) return std::nullopt;
  return Keyboards{*user, *xtest};
}

void XTestKeymap::copy() {
  constexpr unsigned parts = XkbAllClientInfoMask | XkbAllServerInfoMask;
  XkbDescPtr keymap = XkbGetMap(display_, parts, static_cast<unsigned>(keyboards_->user));
  if (!keymap) return;
  // XkbSetMap sends the map to the device named in the description, so changing the id redirects
  // the user's keymap to the XTest keyboard.
  keymap->device_spec = static_cast<unsigned short>(keyboards_->xtest);
  XkbSetMap(display_, parts, keymap);
  XkbFreeKeyboard(keymap, 0, True);
}

}  // namespace vesk::x11
