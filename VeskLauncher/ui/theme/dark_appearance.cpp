/*
 * Decides between dark and light from the stated preference, or from the window colour's
 * brightness when there is none.
 */
#include "ui/theme/dark_appearance.hpp"

#include <QGuiApplication>
#include <QPalette>

#include "ui/settings_tokens.hpp"

namespace vesk {

bool isDarkAppearance(ColorSchemePreference preference, const QColor& windowColour) {
  switch (preference) {
    case ColorSchemePreference::dark: return true;
    case ColorSchemePreference::light: return false;
    case ColorSchemePreference::none: break;
  }
  return isDarkWindowColour(windowColour);
}

bool isDarkAppearance(const ColorScheme& scheme) {
  // qApp is null until the application object exists; neither the scheme nor the palette is read
  // then.
  if (!qApp) return false;
  return isDarkAppearance(scheme.preference(), QGuiApplication::palette().color(QPalette::Window));
}

}  // namespace vesk
