/*
 * Maps a position linearly onto slider steps and back, and onto the picture's bar inset. Both
 * directions clamp first, so input outside the range lands on the nearer end.
 */
#include "settings/panes/general/position_scale.hpp"

#include <algorithm>
#include <cmath>

namespace vesk {

namespace {
double clamped(double position) { return std::clamp(position, kHighestPosition, kLowestPosition); }
}  // namespace

int positionStep(double position) {
  // NaN passes through std::clamp unchanged and cannot be rounded to a step, so it takes the
  // highest position.
  if (std::isnan(position)) return 0;
  const double fraction = (clamped(position) - kHighestPosition) / (kLowestPosition - kHighestPosition);
  // Rounding absorbs floating-point error: 0.2 gives 0.12 / 0.37 * 370, step 120, even if the
  // product falls just below.
  return static_cast<int>(std::lround(fraction * kPositionSteps));
}

double positionAtStep(int step) {
  const int within = std::clamp(step, 0, kPositionSteps);
  return kHighestPosition + (kLowestPosition - kHighestPosition) * within / kPositionSteps;
}

double panelBarInset(double position) {
  if (std::isnan(position)) position = kHighestPosition;
  return 2 + 20 * (clamped(position) - kHighestPosition) / (kLowestPosition - kHighestPosition);
}

}  // namespace vesk
