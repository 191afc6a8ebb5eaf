/*
 * Holds the slider tables and the arithmetic between whole slider positions and stored sizes.
 * Converting a value to a position rounds and clamps, so going there and back can change a value
 * that lies off the steps or out of range.
 */
#include "settings/panes/appearance/editor/editor_sliders.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vesk {

const std::array<SliderSpec, 6> kSizeSliders{{
    {"Search text", &Theme::searchFontSize, 14, 40, 1},
    {"Result title", &Theme::titleFontSize, 11, 24, 1},
    {"Width", &Theme::width, 480, 1000, 10},
    {"Corner radius", &Theme::cornerRadius, 0, 40, 1},
    {"Row height", &Theme::rowHeight, 32, 80, 1},
    {"Icon size", &Theme::iconSize, 16, 56, 1},
}};

const std::array<SliderSpec, 2> kMoreSliders{{
    {"Subtitle", &Theme::subtitleFontSize, 9, 16, 1},
    {"Border", &Theme::borderWidth, 0, 3, 0.5},
}};

// Rounded rather than truncated, so a quotient just under a whole number loses no step; Border
// gives 3 / 0.5 = 6.
int sliderSteps(const SliderSpec& spec) { return static_cast<int>(std::lround((spec.upper - spec.lower) / spec.step)); }

double sliderValue(const SliderSpec& spec, int position) {
  return spec.lower + std::clamp(position, 0, sliderSteps(spec)) * spec.step;
}

int sliderPosition(const SliderSpec& spec, double value) {
  // NaN would pass through the clamp, and casting it to int is undefined.
  if (std::isnan(value)) return 0;
  const double steps = std::round((value - spec.lower) / spec.step);
  // Clamped while still a double, so a huge value cannot overflow the cast. A width of 1234 gives
  // 75 steps and rests at 52.
  return static_cast<int>(std::clamp(steps, 0.0, static_cast<double>(sliderSteps(spec))));
}

std::string sliderValueText(const SliderSpec& spec, double value) {
  char text[64];
  const int decimals = spec.step < 1 ? 1 : 0;
  auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  // A number too long for the buffer yields empty text.
  if (error != std::errc()) return "";
  return std::string(text, end);
}

}  // namespace vesk
