#pragma once
// The active application on X11: the window manager's _NET_ACTIVE_WINDOW (or, with no
// window manager, the window holding the input focus), identified through its window
// properties and the installed desktop entries, and told from this process's own windows by
// Qt's list of them. Construct after QGuiApplication; main
// thread only. Changes are reported when the window manager announces them.
// In a Wayland session a compositor may leave _NET_ACTIVE_WINDOW on the last X11 window
// while one of its native windows holds the keyboard (mutter does): there, with
// `focusConfirmsHint`, an X11 window counts as active only while the input focus is in it.
#include <QAbstractNativeEventFilter>

#include "platform/active_application.hpp"
#include "platform/change_observers.hpp"
#include "platform/gio/gio_desktop_entries.hpp"
#include "platform/x11/x11_connection.hpp"

namespace vesk {

class X11ActiveApplicationTracker final : public ActiveApplicationTracker, private QAbstractNativeEventFilter {
 public:
  explicit X11ActiveApplicationTracker(bool focusConfirmsHint = false);
  ~X11ActiveApplicationTracker() override;

  std::optional<ActiveApplication> current() const override;
  void activate(WindowId window) override;
  Subscription onChange(std::function<void()> observer) override;
  // Every X11 window tells its application, through its properties, as well as it can.
  bool tellsEveryApplication() const override { return true; }

 private:
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
  WindowId activeWindow() const;
  bool windowManagerActivates() const;

  std::optional<x11::QtConnection> x_;
  bool focusConfirmsHint_ = false;
  xcb_atom_t netActiveWindow_ = XCB_ATOM_NONE;
  xcb_atom_t gtkApplicationID_ = XCB_ATOM_NONE;
  xcb_atom_t kdeDesktopFile_ = XCB_ATOM_NONE;
  mutable GioDesktopEntries entries_;
  ChangeObservers observers_;
};

}  // namespace vesk
