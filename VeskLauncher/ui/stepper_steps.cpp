/*
 * Steps a number by one, clamping only at the bound it moves towards: in the range 1 to 5, 9 steps
 * down to 8 and -3 steps up to -2.
 */
#include "ui/stepper_steps.hpp"

#include <algorithm>
#include <limits>

namespace vesk {

bool canStepUp(std::int64_t value, StepperRange range) { return value < range.upper; }
bool canStepDown(std::int64_t value, StepperRange range) { return value > range.lower; }

std::int64_t steppedUp(std::int64_t value, StepperRange range) {
  // Adding 1 to the largest value would overflow, which is undefined for signed integers.
  if (value == std::numeric_limits<std::int64_t>::max()) return std::min(value, range.upper);
  return std::min(value + 1, range.upper);
}

std::int64_t steppedDown(std::int64_t value, StepperRange range) {
  if (value == std::numeric_limits<std::int64_t>::min()) return std::max(value, range.lower);
  return std::max(value - 1, range.lower);
}

std::string stepperText(std::int64_t value) { return std::to_string(value); }

}  // namespace vesk
