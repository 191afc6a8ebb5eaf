#pragma once
// The inside of the theme miniature, in the panel's own points from its top-left corner:
// search row, separator, the three sample rows with the first one selected, the detail pane,
// separator and footer, in the theme's fonts and the given palette. The caller has scaled
// and clipped the painter. Main thread only.
#include "content/theme.hpp"

class QPainter;

namespace vesk {

class SymbolIcons;

void paintPreviewContent(QPainter& painter, const Theme& theme, const ThemePalette& palette, SymbolIcons& symbols);

}  // namespace vesk
