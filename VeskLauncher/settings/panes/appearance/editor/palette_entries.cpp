/*
 * Pairs each grid title with a pointer to a palette member, so one generic function can replace
 * any colour without a case per slot.
 */
#include "settings/panes/appearance/editor/palette_entries.hpp"

namespace vesk {

// The index decides the cell: index 5, Subtitle, lands in the third row, right column.
const std::array<PaletteEntry, 12> kPaletteEntries{{
    {"Background tint", &ThemePalette::background},
    {"Border", &ThemePalette::border},
    {"Search text", &ThemePalette::searchText},
    {"Placeholder", &ThemePalette::placeholder},
    {"Title", &ThemePalette::title},
    {"Subtitle", &ThemePalette::subtitle},
    {"Selection", &ThemePalette::selectionBackground},
    {"Selected title", &ThemePalette::selectionTitle},
    {"Selected subtitle", &ThemePalette::selectionSubtitle},
    {"Match highlight", &ThemePalette::highlight},
    {"Shortcut hints", &ThemePalette::shortcut},
    {"Separator", &ThemePalette::separator},
}};

// The palette comes by value, so the caller's own stays unchanged.
ThemePalette withColour(ThemePalette palette, ThemeColor ThemePalette::*slot, const ThemeColor& colour) {
  palette.*slot = colour;
  return palette;
}

}  // namespace vesk
