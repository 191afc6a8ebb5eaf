#pragma once
// A colour-scheme preference as the test sets it; set() tells the observers, as a desktop
// whose scheme changes does.
#include "platform/change_observers.hpp"
#include "platform/color_scheme.hpp"

namespace vesk::testing {

class FixedColorScheme final : public ColorScheme {
 public:
  explicit FixedColorScheme(ColorSchemePreference preference = ColorSchemePreference::none) : value(preference) {}
  ColorSchemePreference preference() const override { return value; }
  Subscription onChange(std::function<void()> observer) override { return observers_.add(std::move(observer)); }
  void set(ColorSchemePreference preference) {
    value = preference;
    observers_.notify();
  }

  ColorSchemePreference value;

 private:
  ChangeObservers observers_;
};

}  // namespace vesk::testing
