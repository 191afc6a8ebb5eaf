#pragma once
// Whether the desktop has a tray that can hold the application's icon: a system tray
// (XEmbed) or a StatusNotifier host. Main thread only; observers run on the main thread,
// after every change, as the desktop announces it (nothing is polled).
#include <functional>
#include <optional>

#include "base/published.hpp"

namespace vesk {

class TrayHost {
 public:
  virtual ~TrayHost() = default;
  // Nothing until the desktop has answered (a tray host on the session bus answers later).
  virtual std::optional<bool> present() const = 0;
  // Calls `observer` after every change of present(), while the subscription lives.
  [[nodiscard]] virtual Subscription onChange(std::function<void()> observer) = 0;
};

}  // namespace vesk
