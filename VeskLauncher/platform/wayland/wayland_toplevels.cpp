/*
 * Follows which toplevel window is activated and names its application. The manager announces each
 * window to added(), which stores it in toplevels_ and listens to its handle. appID() and state()
 * write pending values, done() makes them current, and closed() removes the window. Observers are
 * told after the list has changed, so a call of current() from one of them sees the new state.
 * activate() goes the other way, asking the compositor to focus a window by the number given to it
 * here.
 */
#include "platform/wayland/wayland_toplevels.hpp"

#include <wayland-client.h>

#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

namespace vesk {

namespace {

// Handle events this tracker has no use for.
void ignoreTitle(void*, zwlr_foreign_toplevel_handle_v1*, const char*) {}
void ignoreOutput(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
void ignoreParent(void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {}

}  // namespace

std::unique_ptr<WaylandToplevels> WaylandToplevels::over(wayland::WaylandConnection& connection) {
  auto* manager = reinterpret_cast<zwlr_foreign_toplevel_manager_v1*>(
      connection.bind(zwlr_foreign_toplevel_manager_v1_interface, 1, 3));
  if (!manager) return nullptr;
  // A missing seat is accepted: tracking still works, and activate() then does nothing.
  auto* seat = reinterpret_cast<wl_seat*>(connection.bind(wl_seat_interface, 1, 1));
  return std::unique_ptr<WaylandToplevels>(new WaylandToplevels(connection, manager, seat));
}

WaylandToplevels::WaylandToplevels(wayland::WaylandConnection& connection, zwlr_foreign_toplevel_manager_v1* manager,
                                   wl_seat* seat)
    : connection_(connection), manager_(manager), seat_(seat) {
  static const zwlr_foreign_toplevel_manager_v1_listener listener = {
      .toplevel = &WaylandToplevels::added,
      .finished = &WaylandToplevels::finished,
  };
  zwlr_foreign_toplevel_manager_v1_add_listener(manager_, &listener, this);
  connection_.flush();
}

WaylandToplevels::~WaylandToplevels() {
  // The handles are this object's to destroy, as is the manager unless finished() has already done
  // it. The flush sends these requests without waiting for the event loop.
  for (Toplevel& toplevel : toplevels_) zwlr_foreign_toplevel_handle_v1_destroy(toplevel.handle);
  if (manager_) zwlr_foreign_toplevel_manager_v1_destroy(manager_);
  if (seat_) wl_seat_destroy(seat_);
  connection_.flush();
}

const WaylandToplevels::Toplevel* WaylandToplevels::active() const {
  // Should several toplevels be activated at once, the one announced first is taken.
  for (const Toplevel& toplevel : toplevels_) {
    if (toplevel.activated) return &toplevel;
  }
  return nullptr;
}

std::optional<ActiveApplication> WaylandToplevels::current() const {
  const Toplevel* toplevel = active();
  if (!toplevel) return std::nullopt;
  // A native window's app_id is its desktop-file id where the application follows the
  // advice, else a class name: matched as both WM_CLASS names of an X11 window are.
  WindowIdentity identity{.instanceName = toplevel->appID, .className = toplevel->appID};
  IdentifiedApplication identified = identifyApplication(identity, entries_.entries());
  return ActiveApplication{.window = toplevel->window,
                           .bundleID = identified.bundleID,
                           .name = identified.name,
                           .pasteTarget = identified.pasteTarget};
}

void WaylandToplevels::activate(WindowId window) {
  if (!seat_ || connection_.lost()) return;
  // A number no longer in the list, such as that of a window closed meanwhile, is ignored.
  for (Toplevel& toplevel : toplevels_) {
    if (toplevel.window != window) continue;
    zwlr_foreign_toplevel_handle_v1_activate(toplevel.handle, seat_);
    connection_.flush();
    return;
  }
}

Subscription WaylandToplevels::onChange(std::function<void()> observer) { return observers_.add(std::move(observer)); }

void WaylandToplevels::added(void* data, zwlr_foreign_toplevel_manager_v1*, zwlr_foreign_toplevel_handle_v1* handle) {
  // Unused events need a function too: libwayland aborts when an event arrives whose listener
  // entry is null.
  static const zwlr_foreign_toplevel_handle_v1_listener listener = {
      .title = &ignoreTitle,
      .app_id = &WaylandToplevels::appID,
      .output_enter = &ignoreOutput,
      .output_leave = &ignoreOutput,
      .state = &WaylandToplevels::state,
      .done = &WaylandToplevels::done,
      .closed = &WaylandToplevels::closed,
      .parent = &ignoreParent,
  };
  auto* self = static_cast<WaylandToplevels*>(data);
  Toplevel& toplevel =
      self->toplevels_.emplace_back(Toplevel{.owner = self, .handle = handle, .window = self->nextWindow_});
  // After 2^31 - 1 windows the numbers start again; none of the first is still open.
  self->nextWindow_ = self->nextWindow_ == 0xffffffff ? (nativeWindowFlag | 1) : self->nextWindow_ + 1;
  zwlr_foreign_toplevel_handle_v1_add_listener(handle, &listener, &toplevel);
}

void WaylandToplevels::finished(void* data, zwlr_foreign_toplevel_manager_v1* manager) {
  auto* self = static_cast<WaylandToplevels*>(data);
  zwlr_foreign_toplevel_manager_v1_destroy(manager);
  // Keeps the destructor from destroying the manager a second time. Windows already listed stay,
  // with their own handles.
  self->manager_ = nullptr;
}

void WaylandToplevels::appID(void* data, zwlr_foreign_toplevel_handle_v1*, const char* appID) {
  static_cast<Toplevel*>(data)->pendingAppID = appID ? appID : "";
}

void WaylandToplevels::state(void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* states) {
  auto* toplevel = static_cast<Toplevel*>(data);
  // Each state event lists the full set of states, so a list without the activated one means the
  // window has lost it.
  toplevel->pendingActivated = false;
  const auto* state = static_cast<const std::uint32_t*>(states->data);
  // The array's size is in bytes: 8 bytes hold two states.
  for (std::size_t i = 0; i < states->size / sizeof(std::uint32_t); ++i) {
    if (state[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED) toplevel->pendingActivated = true;
  }
}

void WaylandToplevels::done(void* data, zwlr_foreign_toplevel_handle_v1*) {
  auto* toplevel = static_cast<Toplevel*>(data);
  // A new app_id counts only for a window that was active, since current() does not show the
  // others. When focus moves from A to B, each window's done reports its own change, so observers
  // are told twice and may find no active window in between.
  const bool changed = toplevel->activated != toplevel->pendingActivated ||
                       (toplevel->activated && toplevel->appID != toplevel->pendingAppID);
  // The pending values are copied, not moved: an event group that leaves out the app_id must find
  // the last one still there.
  toplevel->appID = toplevel->pendingAppID;
  toplevel->activated = toplevel->pendingActivated;
  if (changed) toplevel->owner->observers_.notify();
}

void WaylandToplevels::closed(void* data, zwlr_foreign_toplevel_handle_v1*) {
  auto* toplevel = static_cast<Toplevel*>(data);
  toplevel->owner->forget(*toplevel);
}

void WaylandToplevels::forget(Toplevel& toplevel) {
  // Read before the removal, which ends the life of `toplevel`; the reference must not be used
  // after it.
  const bool wasActive = toplevel.activated;
  zwlr_foreign_toplevel_handle_v1_destroy(toplevel.handle);
  // Matched by address, as the entry itself is the handle's listener data.
  toplevels_.remove_if([&toplevel](const Toplevel& each) { return &each == &toplevel; });
  if (wasActive) observers_.notify();
}

}  // namespace vesk
