#pragma once
// The active native window of a wlroots compositor (sway, Hyprland) and its application, from
// the compositor's list of toplevel windows (zwlr_foreign_toplevel_manager_v1) on the
// application's own Wayland connection: the activated toplevel's app_id, matched to the
// installed desktop entries as an X11 window's class is. Windows are numbered here, with
// nativeWindowFlag set. Changes are reported when the compositor announces them. Main thread
// only.
#include <list>
#include <memory>
#include <string>

#include "platform/active_application.hpp"
#include "platform/change_observers.hpp"
#include "platform/gio/gio_desktop_entries.hpp"
#include "platform/wayland/wayland_connection.hpp"

struct wl_array;
struct wl_seat;
struct zwlr_foreign_toplevel_manager_v1;
struct zwlr_foreign_toplevel_handle_v1;

namespace vesk {

class WaylandToplevels final : public ActiveApplicationTracker {
 public:
  // Nothing where the compositor does not list its toplevels.
  static std::unique_ptr<WaylandToplevels> over(wayland::WaylandConnection& connection);
  ~WaylandToplevels() override;
  WaylandToplevels(const WaylandToplevels&) = delete;
  WaylandToplevels& operator=(const WaylandToplevels&) = delete;

  std::optional<ActiveApplication> current() const override;
  void activate(WindowId window) override;
  Subscription onChange(std::function<void()> observer) override;
  bool tellsEveryApplication() const override { return true; }

 private:
  // One toplevel as the compositor last described it; `pending…` collect its events until
  // `done` makes them current together.
  struct Toplevel {
    WaylandToplevels* owner;
    zwlr_foreign_toplevel_handle_v1* handle;
    WindowId window;
    std::string appID;
    bool activated = false;
    std::string pendingAppID;
    bool pendingActivated = false;
  };

  WaylandToplevels(wayland::WaylandConnection& connection, zwlr_foreign_toplevel_manager_v1* manager, wl_seat* seat);
  const Toplevel* active() const;
  void forget(Toplevel& toplevel);

  static void added(void* data, zwlr_foreign_toplevel_manager_v1* manager, zwlr_foreign_toplevel_handle_v1* handle);
  static void finished(void* data, zwlr_foreign_toplevel_manager_v1* manager);
  static void appID(void* data, zwlr_foreign_toplevel_handle_v1* handle, const char* appID);
  static void state(void* data, zwlr_foreign_toplevel_handle_v1* handle, wl_array* states);
  static void done(void* data, zwlr_foreign_toplevel_handle_v1* handle);
  static void closed(void* data, zwlr_foreign_toplevel_handle_v1* handle);

  wayland::WaylandConnection& connection_;
  zwlr_foreign_toplevel_manager_v1* manager_;
  wl_seat* seat_;
  std::list<Toplevel> toplevels_;  // stable addresses: each is its handle's listener data
  WindowId nextWindow_ = nativeWindowFlag | 1;
  mutable GioDesktopEntries entries_;
  ChangeObservers observers_;
};

}  // namespace vesk
