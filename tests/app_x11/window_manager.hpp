#pragma once
// The window manager an X11 test runs under, for behaviour that depends on one (activation,
// focus loss, drags, close buttons): none, where focus moves only when a window asks for it,
// or Debian's openbox in its stock configuration. A fixture parameterised over
// kWindowManagers holds a RunningWindowManager. Main thread only.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <X11/Xlib.h>

#include "support/openbox.hpp"

namespace vesk::testing {

enum class WindowManager { none, openbox };

inline const auto kWindowManagers = ::testing::Values(WindowManager::none, WindowManager::openbox);

inline std::string windowManagerName(const ::testing::TestParamInfo<WindowManager>& info) {
  return info.param == WindowManager::openbox ? "Openbox" : "Bare";
}

// Openbox runs from construction to destruction when asked for.
class RunningWindowManager {
 public:
  explicit RunningWindowManager(WindowManager manager) {
    if (manager == WindowManager::openbox) openbox_.emplace();
  }

  // Waits until the window manager, if any, has handled what the server sent it so far.
  void settle() {
    if (openbox_) openbox_->settle();
  }

 private:
  std::optional<Openbox> openbox_;
};

// Presses the close button in the title bar that openbox draws around `client` (the right
// end of the stock layout), as a user would: with xdotool, at the middle of the button's
// square, measured from the frame's extents. False when the window has no frame.
bool clickCloseButton(Display* display, Window client);

}  // namespace vesk::testing
