#pragma once
// Asks for one of our windows to get the keyboard focus after a key press of the user's
// elsewhere (the launcher's global shortcut). On X11 the request carries that key press's
// server time, so that a window manager's focus-stealing prevention lets it through; 0 means
// "now". Call right after showing the window; on other Qt platforms, and on X11 without a
// window manager, the window is simply activated. Main thread only.
#include <cstdint>

class QWidget;

namespace vesk {

void requestActivation(QWidget& window, std::uint32_t userTime);

}  // namespace vesk
