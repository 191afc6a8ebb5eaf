#pragma once
// What the panel's background paints for a theme, as a plain value: X11 has no glass or
// blur, so each translucent material stands in as a fixed translucent base per appearance,
// under the palette's tint. Pure functions; main thread only (Qt colours).
#include <optional>

#include <QColor>

#include "ui/theme/launcher_style.hpp"

namespace vesk {

struct ContainerLook {
  double cornerRadius = 0;
  std::optional<QColor> base;  // the material's stand-in, painted first
  std::optional<QColor> tint;  // the palette's background over it (the whole fill for solid)
  double borderWidth = 0;      // drawn above the content
  QColor borderColour;
  // The window is cut to the rounded outline (no compositing): the base fills the whole
  // rectangle, so the pixels the cut keeps along the curve hold no transparency, which the
  // screen would show as dark dots.
  bool cutToOutline = false;

  bool operator==(const ContainerLook&) const = default;
};

// What shows behind the panel's window where it is not painted opaque.
enum class WindowBackdrop {
  cut,          // nothing composes: the window is cut to its outline and painted opaque
  seeThrough,   // an X11 compositing manager composes it: the materials' translucent bases show the desktop
  cornersOnly,  // a Wayland compositor composes it (Xwayland): it blurs nothing behind, so what showed
                // through a translucent base would be other windows' text under ours; only the
                // corners stay transparent
};

// The stand-in for a material in the light or dark appearance; nothing for solid.
std::optional<QColor> materialBase(ThemeMaterial material, bool isDark);

// Glass tints only with a background alpha above 0 and never has a border; vibrancy and
// solid take the theme's border. Without compositing everything behind the content is
// opaque, since the desktop cannot show through, and the window is cut to its outline; with
// the corners alone transparent, the base is opaque inside the rounded outline.
ContainerLook containerLook(const LauncherStyle& style, WindowBackdrop backdrop);

}  // namespace vesk
