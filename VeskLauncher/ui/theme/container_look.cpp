/*
 * Turns a theme and a window backdrop into the values the container paints. The material picks the
 * base, then the tint and border; the backdrop is applied last because it makes the base already
 * chosen opaque.
 */
#include "ui/theme/container_look.hpp"

namespace vesk {

std::optional<QColor> materialBase(ThemeMaterial material, bool isDark) {
  switch (material) {
    case ThemeMaterial::liquidGlass: return isDark ? QColor(34, 34, 38, 214) : QColor(246, 246, 248, 214);
    case ThemeMaterial::clearGlass: return isDark ? QColor(24, 24, 28, 168) : QColor(250, 250, 252, 168);
    case ThemeMaterial::vibrancy: return isDark ? QColor(30, 30, 32, 224) : QColor(236, 236, 238, 224);
    case ThemeMaterial::solid: return std::nullopt;
  }
  return std::nullopt;
}

ContainerLook containerLook(const LauncherStyle& style, WindowBackdrop backdrop) {
  const Theme& theme = style.theme;
  ContainerLook look;
  // The comparison turns a negative radius, and NaN too, into 0.
  look.cornerRadius = theme.cornerRadius > 0 ? theme.cornerRadius : 0;
  look.base = materialBase(theme.material, style.isDark);
  const ThemeColor& background = style.palette.background;
  switch (theme.material) {
    case ThemeMaterial::liquidGlass:
    case ThemeMaterial::clearGlass:
      if (background.alpha > 0) look.tint = toQColor(background);
      break;
    case ThemeMaterial::vibrancy:
    case ThemeMaterial::solid:
      look.tint = toQColor(background);
      look.borderWidth = theme.borderWidth > 0 ? theme.borderWidth : 0;
      look.borderColour = toQColor(style.palette.border);
      break;
  }
  if (backdrop != WindowBackdrop::seeThrough) {
    // Solid has no base, so its background colour serves as one. Dark vibrancy goes from 30, 30,
    // 32 at alpha 224 to the same colour at 255; the tint keeps its own alpha and blends over it.
    QColor opaque = look.base ? *look.base : toQColor(background);
    opaque.setAlpha(255);
    look.base = opaque;
    look.cutToOutline = backdrop == WindowBackdrop::cut;
  }
  return look;
}

}  // namespace vesk
