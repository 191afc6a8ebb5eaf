#pragma once
// The active application in a Wayland session: the X11 tracker's answer while an X11 window
// (through Xwayland) is active, else the answer of the tracker of the compositor's native
// windows, else nothing (where the compositor does not tell, as GNOME's). Native windows'
// ids carry nativeWindowFlag, so activate() goes to the tracker that numbered the window.
// Main thread only.
#include "platform/active_application.hpp"

namespace vesk {

class SessionActiveApplicationTracker final : public ActiveApplicationTracker {
 public:
  // `native` is null where the compositor does not say which native window is active.
  SessionActiveApplicationTracker(ActiveApplicationTracker& x11, ActiveApplicationTracker* native);

  std::optional<ActiveApplication> current() const override;
  void activate(WindowId window) override;
  Subscription onChange(std::function<void()> observer) override;
  bool tellsEveryApplication() const override;

 private:
  ActiveApplicationTracker& x11_;
  ActiveApplicationTracker* native_;
};

}  // namespace vesk
