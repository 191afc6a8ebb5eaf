#pragma once
// Global shortcuts on X11: passive key grabs on the root window over Qt's own connection,
// one for each state of CapsLock and NumLock, checked at once so that a combination another
// client holds is refused inside grab(). Presses arrive through Qt's native event filter.
// takeKeyboard() is an active keyboard grab, which goes before every passive one (the window
// manager's bindings included).
// Construct after QGuiApplication; main thread only. Without an X11 session nothing grabs.
#include <QAbstractNativeEventFilter>

#include <map>
#include <set>

#include "platform/hot_key_grabber.hpp"
#include "platform/x11/x11_connection.hpp"

namespace vesk {

class X11HotKeyGrabber final : public HotKeyGrabber, private QAbstractNativeEventFilter {
 public:
  X11HotKeyGrabber();
  ~X11HotKeyGrabber() override;
  X11HotKeyGrabber(const X11HotKeyGrabber&) = delete;
  X11HotKeyGrabber& operator=(const X11HotKeyGrabber&) = delete;

  bool grab(std::uint32_t id, const KeyCombo& combo, const HotKeyPurpose& purpose) override;
  void ungrab(std::uint32_t id) override;
  void setPressHandler(PressHandler handler) override { handler_ = std::move(handler); }
  bool takeKeyboard(std::uintptr_t window) override;
  void releaseKeyboard() override;

 private:
  struct Grab {
    xcb_keycode_t keycode;
    std::uint16_t modifiers;
  };
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
  void release(const Grab& grab);  // all four lock states

  std::optional<x11::QtConnection> x_;
  std::map<std::uint32_t, Grab> grabs_;
  std::set<xcb_keycode_t> held_;                       // pressed, not yet released
  std::map<xcb_keycode_t, xcb_timestamp_t> released_;  // last release, to spot old-style repeats
  PressHandler handler_;
};

}  // namespace vesk
