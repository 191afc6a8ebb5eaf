#pragma once
// The application's answer to "Show Launcher" from the settings window: the delegate's own
// showLauncher, which does nothing once the delegate is gone. Main thread only.
#include <functional>
#include <utility>

#include "platform/launcher_shower.hpp"

namespace vesk {

class DelegateLauncherShower final : public LauncherShower {
 public:
  explicit DelegateLauncherShower(std::function<void()> show) : show_(std::move(show)) {}
  void showLauncher() override { show_(); }

 private:
  std::function<void()> show_;
};

}  // namespace vesk
