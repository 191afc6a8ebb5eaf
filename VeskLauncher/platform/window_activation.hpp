#pragma once
// Asks for one of our windows to get the keyboard focus after an action of the user's
// elsewhere (the launcher's shortcut, "VeskLauncher --toggle", the tray). On X11 the request
// carries the server time of that action, so that a window manager's focus-stealing
// prevention lets it through: the time in the token's startup id, or else the time the
// request is made. Call right after showing the window; on other Qt platforms, and on X11
// without a window manager, the window is simply activated. Main thread only.
#include <memory>

#include "platform/activation_token.hpp"

class QWidget;

namespace vesk {

void requestActivation(QWidget& window, const ActivationToken& token);

// The keyboard focus a window asked for, as the window system has it. Qt takes the focus
// leaving one of our windows for the whole application's if none of ours has it again within
// a grace period, and delivers that word later than the window system's own events: a window
// shown again right after it was hidden can hear that it lost the focus when its own focus is
// on the way or already there. Made right before the window asks for the focus; lives while
// the window is shown.
class AskedFocus {
 public:
  virtual ~AskedFocus() = default;
  // Whether a loss of the focus Qt reports now is not the window system's: the focus asked
  // for has not arrived yet, or has and is still there. Always false on Qt platforms other
  // than X11, where Qt's word is the window system's.
  virtual bool stillOnItsWay() const = 0;
};
[[nodiscard]] std::unique_ptr<AskedFocus> watchAskedFocus(QWidget& window);

}  // namespace vesk
