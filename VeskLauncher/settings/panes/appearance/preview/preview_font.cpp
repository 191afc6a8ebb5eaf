/*
 * Builds on the system font and puts the theme's family in front of it.
 */
#include "settings/panes/appearance/preview/preview_font.hpp"

#include <algorithm>
#include <cmath>

#include "ui/theme/launcher_style.hpp"

namespace vesk {

namespace {

// An infinite or NaN size from a stored theme becomes 1 as well.
double drawableSize(double size) { return std::isfinite(size) ? std::max(1.0, size) : 1.0; }

}  // namespace

QFont previewFont(const Theme& theme, double size, QFont::Weight weight) {
  QFont font = systemFont(drawableSize(size), weight);
  if (theme.fontName && !theme.fontName->empty()) {
    // The system family stays second, so Qt can fall back to it for a missing font or glyph.
    font.setFamilies({QString::fromStdString(*theme.fontName), font.family()});
  }
  return font;
}

}  // namespace vesk
