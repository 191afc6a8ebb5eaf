#pragma once
// A symbol whose glyph is `glyphSize` points, the size of the text it stands beside.
#include <string>

#include "launcher/icons/icon_provider.hpp"

namespace vesk {

inline LauncherIcon symbolGlyph(IconProvider& icons, const std::string& name, double glyphSize) {
  return icons.symbolImage(name, glyphSize / IconProvider::kGlyphScale);
}

}  // namespace vesk
