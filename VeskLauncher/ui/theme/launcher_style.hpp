#pragma once
// The launcher's resolved look: the active theme, the palette for the appearance in use and
// whether that appearance is dark. Every launcher view draws with one; the launcher rebuilds
// it whenever it applies a theme. A plain value; its font() and colour helpers need a
// QGuiApplication and run on the main thread.
#include <QColor>
#include <QFont>

#include "content/theme.hpp"
#include "ui/system_fonts.hpp"

namespace vesk {

struct LauncherStyle {
  Theme theme;
  ThemePalette palette;
  bool isDark = false;

  // dark: the dark palette when the theme has one, else the light one; light: the light
  // palette; system: as the system appearance says. A theme without a dark palette can
  // thus report isDark while drawing with its light colours.
  LauncherStyle(Theme theme, bool systemIsDark);

  // The theme's font at `size` points when the font database has it, bold for any weight but
  // regular; else the system font of that size and weight.
  QFont font(double size, QFont::Weight weight = QFont::Normal) const;

  // The check mark of toasts: sRGB 52, 199, 89, opaque.
  static QColor success();

  bool operator==(const LauncherStyle&) const = default;
};

// A ThemeColor as an sRGB QColor with the same four components.
QColor toQColor(const ThemeColor& color);
// A slot's red, green and blue at another opacity.
QColor withOpacity(const ThemeColor& color, double opacity);
// The sRGB components of a Qt colour of any colour model, each kept within 0...1, alpha
// included; an invalid colour gives opaque black.
ThemeColor themeColor(const QColor& color);

}  // namespace vesk
