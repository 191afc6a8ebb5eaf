#pragma once
// A colour-scheme preference as the test sets it.
#include "platform/color_scheme.hpp"

namespace vesk::testing {

class FixedColorScheme final : public ColorScheme {
 public:
  explicit FixedColorScheme(ColorSchemePreference preference = ColorSchemePreference::none) : value(preference) {}
  ColorSchemePreference preference() const override { return value; }
  ColorSchemePreference value;
};

}  // namespace vesk::testing
