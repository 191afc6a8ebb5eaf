#pragma once
// Asks for one of our windows to get the keyboard focus after an action of the user's
// elsewhere (the launcher's shortcut, "VeskLauncher --toggle", the tray). On X11 the request
// carries the server time of that action, so that a window manager's focus-stealing
// prevention lets it through: the time in the token's startup id, or else the time the
// request is made. Call right after showing the window; on other Qt platforms, and on X11
// without a window manager, the window is simply activated. Main thread only.
#include "platform/activation_token.hpp"

class QWidget;

namespace vesk {

void requestActivation(QWidget& window, const ActivationToken& token);

}  // namespace vesk
