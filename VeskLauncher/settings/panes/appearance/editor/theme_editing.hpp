#pragma once
// What the theme editor shows and writes besides plain fields: the theme its miniature
// draws, the palette the "Colours" section edits (light, or dark while Dark is chosen), the
// Light/Dark choice and the font field. Plain values, no Qt; main thread only in practice.
// Nothing here clamps what is stored: only the miniature's copy is clamped.
#include <string>

#include "content/theme.hpp"

namespace vesk {

// The clamped theme, its appearance forced to the palette being edited while it has a dark
// palette; with none, its own appearance.
Theme previewTheme(const Theme& theme, bool editingDark);
// Dark while the dark colours are edited, else as the settings window is.
bool previewIsDark(bool editingDark, bool windowIsDark);

// The palette the grid shows: light, or dark (light while there is none) when editing dark.
ThemePalette editedPalette(const Theme& theme, bool editingDark);
// The grid's write: into light, or into dark (present from then on); the other stays.
void writeEditedPalette(Theme& theme, bool editingDark, const ThemePalette& palette);

// The Light/Dark control: choosing Dark on a theme without dark colours starts them as a
// copy of the light ones; choosing Light changes no palette.
void chooseColours(Theme& theme, bool& editingDark, bool dark);
// "Use the light colours in dark mode too": the dark palette removed, back to Light.
void useLightColoursInDark(Theme& theme, bool& editingDark);

// The font field shows the stored name, or nothing for the system font; an empty field
// stores the system font, any other text exactly as typed.
std::string shownFontName(const Theme& theme);
void writeFontName(Theme& theme, const std::string& text);

}  // namespace vesk
