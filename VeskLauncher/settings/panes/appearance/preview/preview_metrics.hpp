#pragma once
// The sizes of the theme miniature, worked out from a theme as it is stored: the row height
// the texts need, the icon tile, the unscaled size of the whole drawing and the scale that
// fits it into a card or the editor. Pure arithmetic; any thread.
#include "content/theme.hpp"

namespace vesk {

struct PreviewSize {
  double width = 0;
  double height = 0;
  bool operator==(const PreviewSize&) const = default;
};

// The smallest scale a miniature is drawn at, also the scale of a drawing with no usable size.
inline constexpr double kMinimumPreviewScale = 0.05;
// The miniature always lists this many sample rows, whatever the theme's visible rows say.
inline constexpr int kPreviewRowCount = 3;

// The row height the texts need: never below the title plus the subtitle (when shown) plus 10.
double previewRowHeight(const Theme& theme);
// The icon tile's side: the theme's icon size, at most the row height less 6.
double previewIconSide(const Theme& theme);
// The search row: the search text plus 32, at least 58.
double previewSearchHeight(const Theme& theme);
// The results area below the search row: three rows, a 4-point inset, the 28-point header and 10 spare.
double previewResultsHeight(const Theme& theme);
// The list column left of the detail pane: width × 350 / 900 (multiplied first).
double previewListWidth(const Theme& theme);
// The unscaled drawing: the theme's width by search row, separator, results, separator, footer.
PreviewSize naturalSize(const Theme& theme);

// The scale that fits `natural` into `width` × `height` less `inset` on every side, at least
// kMinimumPreviewScale; a natural size that is not above 0, or a scale that is not finite (a
// hand-edited theme), gives kMinimumPreviewScale.
double fittedScale(double width, double height, double inset, PreviewSize natural);

}  // namespace vesk
