/*
 * Turns a width into a number of equal columns.
 */
#include "settings/panes/appearance/gallery/gallery_columns.hpp"

#include <algorithm>
#include <cmath>

namespace vesk {

GalleryColumns galleryColumns(double width, double minimum, double spacing) {
  const double usable = std::max(0.0, width);
  // One gap is added to the width to pair with the last column: 666 gives floor(684 / 228) = 3,
  // each 210 wide.
  const int count = std::max(1, static_cast<int>(std::floor((usable + spacing) / (minimum + spacing))));
  return {count, std::max(0.0, (usable - spacing * (count - 1)) / count)};
}

}  // namespace vesk
