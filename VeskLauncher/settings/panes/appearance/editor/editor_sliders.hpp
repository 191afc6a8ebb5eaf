#pragma once
// The editor's slider rows: label, field, range and step, and how a slider's whole-number
// position maps to a stored value (lower bound + position × step) and back. The value beside a
// slider is the stored value, so a hand-edited size outside the range shows as it is and the
// slider rests at the nearest end. Pure; any thread.
#include <array>
#include <string>

#include "content/theme.hpp"

namespace vesk {

struct SliderSpec {
  const char* label;
  double Theme::*field;
  double lower;
  double upper;
  double step;
  bool operator==(const SliderSpec&) const = default;
};

// "Search text", "Result title", "Width", "Corner radius", "Row height", "Icon size".
extern const std::array<SliderSpec, 6> kSizeSliders;
// "Subtitle", "Border".
extern const std::array<SliderSpec, 2> kMoreSliders;

// The number of steps from the lower to the upper bound.
int sliderSteps(const SliderSpec& spec);
// The stored value at a position, 0...sliderSteps.
double sliderValue(const SliderSpec& spec, int position);
// The position nearest to a stored value, kept within the slider.
int sliderPosition(const SliderSpec& spec, double value);
// The stored value with one decimal for a step below 1, else none, whatever the locale.
std::string sliderValueText(const SliderSpec& spec, double value);

}  // namespace vesk
