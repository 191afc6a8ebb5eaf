#pragma once
// The twelve cells of the palette grid, in order: the title beside each colour well and the
// palette slot it edits. Filled row by row into two columns. Any thread.
#include <array>

#include "content/theme_palette.hpp"

namespace vesk {

struct PaletteEntry {
  const char* title;
  ThemeColor ThemePalette::*slot;
};

extern const std::array<PaletteEntry, 12> kPaletteEntries;

// The palette with one slot replaced; the other eleven exactly as they were.
ThemePalette withColour(ThemePalette palette, ThemeColor ThemePalette::*slot, const ThemeColor& colour);

}  // namespace vesk
