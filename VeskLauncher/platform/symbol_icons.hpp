#pragma once
// Pictures for the system-symbol names the settings window uses ("gearshape", "minus.circle",
// ...): a template image that the caller paints in one of its colours. Main thread only.
// The application draws the desktop's symbolic icons, or its own drawings where the theme
// has none (offscreen, themes are often empty); tests record the names asked for.
#include <string>

#include "platform/launcher_icon.hpp"

namespace vesk {

class SymbolIcons {
 public:
  virtual ~SymbolIcons() = default;
  // The symbol with a glyph `glyphSize` points high; never a null picture.
  virtual LauncherIcon symbol(const std::string& name, double glyphSize) = 0;
};

}  // namespace vesk
