#pragma once
// The arithmetic of VeskStepper: one step up or down within a closed range, and the value's
// text. A value that lies outside the range (set elsewhere) comes back one step at a time.
// Pure; any thread.
#include <cstdint>
#include <string>

namespace vesk {

struct StepperRange {
  std::int64_t lower = 0;
  std::int64_t upper = 0;  // both included
};

bool canStepUp(std::int64_t value, StepperRange range);
bool canStepDown(std::int64_t value, StepperRange range);
// The smaller of value + 1 and the upper bound.
std::int64_t steppedUp(std::int64_t value, StepperRange range);
// The larger of value - 1 and the lower bound.
std::int64_t steppedDown(std::int64_t value, StepperRange range);
// Plain decimal: a hyphen-minus for negatives, no grouping ("-5", "12000").
std::string stepperText(std::int64_t value);

}  // namespace vesk
