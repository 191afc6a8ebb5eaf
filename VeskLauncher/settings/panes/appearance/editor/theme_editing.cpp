/*
 * Pure rules for which palette the editor shows and writes, and for how an absent dark palette or
 * font name is handled.
 */
#include "settings/panes/appearance/editor/theme_editing.hpp"

namespace vesk {

Theme previewTheme(const Theme& theme, bool editingDark) {
  Theme shown = theme.clamped();
  // Only a theme with its own dark palette has its appearance forced to the side being edited.
  if (shown.dark) shown.appearance = editingDark ? ThemeAppearance::dark : ThemeAppearance::light;
  return shown;
}

bool previewIsDark(bool editingDark, bool windowIsDark) { return editingDark || windowIsDark; }

ThemePalette editedPalette(const Theme& theme, bool editingDark) {
  if (editingDark && theme.dark) return *theme.dark;
  return theme.light;
}

void writeEditedPalette(Theme& theme, bool editingDark, const ThemePalette& palette) {
  if (editingDark) {
    theme.dark = palette;
  } else {
    theme.light = palette;
  }
}

void chooseColours(Theme& theme, bool& editingDark, bool dark) {
  // The first switch to dark starts from the light colours; an existing dark palette is kept.
  if (dark && !theme.dark) theme.dark = theme.light;
  editingDark = dark;
}

void useLightColoursInDark(Theme& theme, bool& editingDark) {
  theme.dark.reset();
  // With no dark palette left, editing must return to light, or the next write would create one
  // again.
  editingDark = false;
}

std::string shownFontName(const Theme& theme) { return theme.fontName.value_or(std::string()); }

void writeFontName(Theme& theme, const std::string& text) {
  // Empty text is stored as no font name, matching how shownFontName reads it.
  if (text.empty()) {
    theme.fontName.reset();
  } else {
    theme.fontName = text;
  }
}

}  // namespace vesk
