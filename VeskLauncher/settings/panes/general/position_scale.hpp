#pragma once
// The numbers behind the position control: the range of the launcher's vertical position
// (a fraction of the screen's height from its top), the whole-numbered slider steps laid
// over it, and where the panel bar sits in the small screen picture. Pure; any thread.
namespace vesk {

inline constexpr double kHighestPosition = 0.08;
inline constexpr double kLowestPosition = 0.45;
// One step per thousandth: fine enough that the slider moves as if continuous.
inline constexpr int kPositionSteps = 370;

// The slider step showing `position`; a position outside the range shows at the nearer end.
int positionStep(double position);
double positionAtStep(int step);
// Points from the top of the 32-point screen picture to the 4-point panel bar: 2 at the
// highest position, 22 at the lowest, linear between; clamped like the slider.
double panelBarInset(double position);

}  // namespace vesk
