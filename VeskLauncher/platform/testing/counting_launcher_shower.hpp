#pragma once
// Counts the requests to show the launcher.
#include "platform/launcher_shower.hpp"

namespace vesk::testing {

class CountingLauncherShower final : public LauncherShower {
 public:
  void showLauncher() override { ++shown; }
  int shown = 0;
};

}  // namespace vesk::testing
