#pragma once
// The colour scheme the user asked the desktop for. Main thread only; reading it never
// waits: an implementation that asks another process answers from what it last heard, and
// tells its observers when what it heard changes.
#include <functional>

#include "base/published.hpp"

namespace vesk {

enum class ColorSchemePreference { none, dark, light };

class ColorScheme {
 public:
  virtual ~ColorScheme() = default;
  virtual ColorSchemePreference preference() const = 0;
  // Calls `observer` after every change of the preference, while the subscription lives.
  [[nodiscard]] virtual Subscription onChange(std::function<void()> observer) = 0;
};

}  // namespace vesk
