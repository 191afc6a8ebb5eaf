#pragma once
// Synthetic keys in a Wayland session, where no one route reaches every window: XTest while
// an X11 window (through Xwayland) has the focus, else the route the compositor offers into
// its native windows (a virtual keyboard, the RemoteDesktop portal), else none. The route is
// chosen anew for every key and every question, by the window focused then; a hold of the
// typed keys (and a text typed while it lasts) goes to the route that took it. Main thread only.
#include "platform/active_application.hpp"
#include "platform/key_poster.hpp"

namespace vesk {

class SessionKeyPoster final : public KeyPoster {
 public:
  // `x11Windows` tells the active X11 window, none while a native window has the focus;
  // `native` is null where the compositor offers no route into native windows.
  SessionKeyPoster(KeyPoster& x11, KeyPoster* native, const ActiveApplicationTracker& x11Windows);

  void postKey(std::uint16_t keyCode, std::uint64_t flags) override;
  void whenReachable(std::function<void(bool)> answer) override;
  Posting postKeys(std::span<const KeyStroke> keys) override;
  Typing typeText(std::string_view text, std::size_t erase) override;
  bool holdTypedKeys() override;
  bool isHolding() const override;
  void releaseTypedKeys() override;
  // Each route gets its keys ready: the focus may go to either before the next text.
  void keepBound(std::u32string_view characters) override;

 private:
  KeyPoster* routeNow() const;

  KeyPoster& x11_;
  KeyPoster* native_;
  const ActiveApplicationTracker& x11Windows_;
  KeyPoster* holding_ = nullptr;  // the route that holds the typed keys
};

}  // namespace vesk
