#pragma once
// Paints one theme miniature: the launcher panel laid out at its natural size in one pass,
// then scaled, with its material, border and drop shadow. Glass and blur cannot see what
// lies behind a Qt widget, so the caller hands in its own backdrop under the panel and the
// material blurs and tints that. Main thread only.
#include <QPointF>

#include "content/theme.hpp"

class QImage;
class QPainter;

namespace vesk {

class SymbolIcons;

struct PreviewPicture {
  Theme theme;          // drawn as it is; the caller clamps it when it wants to
  bool isDark = false;  // the surroundings are dark: decides a system-appearance theme's palette
  double scale = 1;
};

// Draws the miniature with the top-left corner of its frame (natural size × scale) at
// `origin`; the shadow reaches outside the frame. `behind`, when given, is the picture under
// the frame at the painter's pixel density. Draws nothing for a theme whose natural size is
// not above 0 or would not fit in memory, or a scale that is not above 0.
void paintThemePreview(QPainter& painter, QPointF origin, const PreviewPicture& picture, SymbolIcons& symbols,
                       const QImage* behind = nullptr);

}  // namespace vesk
