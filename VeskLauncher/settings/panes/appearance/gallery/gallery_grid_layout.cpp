/*
 * Measures and places the cards with one walk, arrange(), so the height promised by
 * heightForWidth() follows the same rows that setGeometry() lays out.
 */
#include "settings/panes/appearance/gallery/gallery_grid_layout.hpp"

#include <algorithm>
#include <cmath>

#include "settings/panes/appearance/gallery/gallery_columns.hpp"

namespace vesk {

// Only the area's position and width count; its height is ignored, which lets heightForWidth()
// pass 0.
int GalleryGridLayout::arrange(const QRect& area, bool apply) const {
  const QMargins margins = contentsMargins();
  const QRect inner = area.marginsRemoved(margins);
  const GalleryColumns columns = galleryColumns(inner.width());
  double y = inner.top();
  int rowHeight = 0;
  for (int index = 0; index < items().size(); ++index) {
    const int column = index % columns.count;
    if (column == 0 && index > 0) {
      // y is the top of the current row, so it moves by the tallest card of the row just finished.
      y += rowHeight + kGallerySpacing;
      rowHeight = 0;
    }
    QLayoutItem* item = items().at(index);
    const int height = item->sizeHint().height();
    rowHeight = std::max(rowHeight, height);
    if (apply) {
      const double left = inner.left() + column * (columns.width + kGallerySpacing);
      const int x = static_cast<int>(std::lround(left));
      // Both edges are rounded, not the width, so errors do not add up: 501 points give cards 242
      // and 241 wide, the second ending at 501.
      const int right = static_cast<int>(std::lround(left + columns.width));
      item->setGeometry(QRect(x, static_cast<int>(std::lround(y)), right - x, height));
    }
  }
  // The last row's height has not been added to y yet.
  const double bottom = items().isEmpty() ? inner.top() : y + rowHeight;
  return static_cast<int>(std::ceil(bottom - inner.top())) + margins.top() + margins.bottom();
}

int GalleryGridLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize GalleryGridLayout::sizeHint() const {
  const QMargins margins = contentsMargins();
  // Exactly one column fits this width, so the hinted height is that of all cards stacked.
  const int width = static_cast<int>(kGalleryColumnMinimum) + margins.left() + margins.right();
  return {width, heightForWidth(width)};
}

// The height comes from heightForWidth(); the width never goes below one column.
QSize GalleryGridLayout::minimumSize() const { return {sizeHint().width(), 0}; }

void GalleryGridLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

}  // namespace vesk
