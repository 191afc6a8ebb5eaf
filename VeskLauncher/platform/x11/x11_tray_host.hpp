#pragma once
// The desktop's tray on X11: the owner of the _NET_SYSTEM_TRAY_S0 selection (an XEmbed
// system tray), followed through the MANAGER message a new owner sends to the root and the
// destruction of the owner's window, or a StatusNotifier host registered with
// org.kde.StatusNotifierWatcher on the session bus, followed without a wait
// (StatusNotifierWatch). Construct after QGuiApplication; main thread only. Without X or a session bus
// that side counts as no tray.
#include <optional>

#include <QAbstractNativeEventFilter>
#include <QObject>

#include "platform/change_observers.hpp"
#include "platform/dbus/status_notifier_watch.hpp"
#include "platform/tray_host.hpp"
#include "platform/x11/x11_connection.hpp"

namespace vesk {

class X11TrayHost final : public QObject, public TrayHost, private QAbstractNativeEventFilter {
  Q_OBJECT
 public:
  X11TrayHost();
  ~X11TrayHost() override;

  std::optional<bool> present() const override;
  Subscription onChange(std::function<void()> observer) override;

 private:
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
  // Reads the selection's owner and watches its window for destruction.
  void followSystemTray();
  // Tells the observers when present() differs from what they last heard.
  void settle();

  std::optional<x11::QtConnection> x_;
  xcb_atom_t selection_ = XCB_ATOM_NONE;
  xcb_atom_t manager_ = XCB_ATOM_NONE;
  xcb_window_t systemTray_ = 0;
  StatusNotifierWatch busWatch_;
  Subscription busWatchChange_;
  std::optional<bool> told_;
  ChangeObservers observers_;
};

}  // namespace vesk
