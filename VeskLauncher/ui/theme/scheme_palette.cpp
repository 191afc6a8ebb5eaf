/*
 * Keeps the application palette in step with the stated preference, going through apply() at the
 * start and on each change.
 */
#include "ui/theme/scheme_palette.hpp"

#include <QApplication>

#include "ui/settings_tokens.hpp"

namespace vesk {

QPalette paletteForScheme(ColorSchemePreference preference, const QPalette& desktop) {
  switch (preference) {
    case ColorSchemePreference::dark: return widgetPalette(SettingsTokens::dark());
    case ColorSchemePreference::light: return widgetPalette(SettingsTokens::light());
    case ColorSchemePreference::none: break;
  }
  return desktop;
}

// The desktop's palette is captured before the first apply(), since afterwards
// QApplication::palette() would return the one set here. The scheme is held by reference and must
// outlive this object.
SchemePalette::SchemePalette(ColorScheme& scheme)
    : scheme_(scheme), desktop_(QApplication::palette()), subscription_(scheme.onChange([this] { apply(); })) {
  apply();
}

SchemePalette::~SchemePalette() {
  // With nothing applied, or none applied last, the desktop's palette is already in place.
  if (applied_ && *applied_ != ColorSchemePreference::none) QApplication::setPalette(desktop_);
}

void SchemePalette::apply() {
  const ColorSchemePreference preference = scheme_.preference();
  // At start without a stated preference the desktop's palette is already in place.
  if (applied_ == preference || (!applied_ && preference == ColorSchemePreference::none)) return;
  applied_ = preference;
  QApplication::setPalette(paletteForScheme(preference, desktop_));
}

}  // namespace vesk
