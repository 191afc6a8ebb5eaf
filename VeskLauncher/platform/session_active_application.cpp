/*
 * Joins two trackers into one: current() asks X11 first and falls back to the native tracker,
 * while activate() goes by the flag in the window id, whichever window is active.
 */
#include "platform/session_active_application.hpp"

#include <memory>

namespace vesk {

SessionActiveApplicationTracker::SessionActiveApplicationTracker(ActiveApplicationTracker& x11,
                                                                 ActiveApplicationTracker* native)
    : x11_(x11), native_(native) {}

std::optional<ActiveApplication> SessionActiveApplicationTracker::current() const {
  auto x11 = x11_.current();
  // An X11 answer whose window is 0 counts as none and gives way to the native tracker.
  if (x11 && x11->window != 0) return x11;
  return native_ ? native_->current() : std::nullopt;
}

void SessionActiveApplicationTracker::activate(WindowId window) {
  if (!(window & nativeWindowFlag)) return x11_.activate(window);
  // Without a native tracker a flagged id is ignored; it does not go to X11.
  if (native_) native_->activate(window);
}

Subscription SessionActiveApplicationTracker::onChange(std::function<void()> observer) {
  // One observer serves both trackers, so a change in either calls it, even if current() stays the
  // same.
  auto shared = std::make_shared<std::function<void()>>(std::move(observer));
  auto x11 = std::make_shared<Subscription>(x11_.onChange([shared] { (*shared)(); }));
  if (!native_) return Subscription([x11] { x11->reset(); });
  auto native = std::make_shared<Subscription>(native_->onChange([shared] { (*shared)(); }));
  return Subscription([x11, native] {
    x11->reset();
    native->reset();
  });
}

bool SessionActiveApplicationTracker::tellsEveryApplication() const {
  return native_ && native_->tellsEveryApplication();
}

}  // namespace vesk
