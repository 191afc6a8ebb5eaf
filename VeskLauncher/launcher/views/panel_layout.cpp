/*
 * Places the search row around one centre line, moving a running x from icon to chip to field,
 * then lets the separator and footer lines bound the space left for list and detail.
 */
#include "launcher/views/panel_layout.hpp"

#include <algorithm>

namespace vesk::launcher {

PanelLayout panelLayout(const PanelLayoutInput& input) {
  const double width = input.content.width();
  const double height = input.content.height();
  const double centre = kSearchRowHeight / 2;
  PanelLayout out;
  out.searchIcon = QRectF(22, centre - 11, 22, 22);
  // Without a chip the field starts at 56 (22 + 22 + 12); a chip 50 wide takes 56 to 106 and
  // pushes the field to 116.
  double x = out.searchIcon.right() + 12;
  if (input.chip) {
    out.chip = QRectF(x, centre - input.chip->height() / 2, input.chip->width(), input.chip->height());
    x = out.chip->right() + 10;
  }
  const QSizeF count = input.countLabel.value_or(QSizeF(0, 0));
  out.countLabel = QRectF(width - 22 - count.width(), centre - count.height() / 2, count.width(), count.height());
  const double fieldRight = input.countLabel ? out.countLabel.left() - 12 : width - 22;
  const double fieldTop = centre - input.fieldHeight / 2 + input.capitalsRaise;
  out.searchField = QRectF(x, fieldTop, std::max(kMinimumFieldWidth, fieldRight - x), input.fieldHeight);
  out.separator = QRectF(0, kSearchRowHeight, width, 1);
  out.footer = QRectF(0, height - kFooterHeight, width, kFooterHeight);
  out.footerSeparator = QRectF(0, height - kFooterHeight - 1, width, 1);
  const double listTop = out.separator.bottom();
  // A content height of 538 gives a list from 59 to 499, 440 high; a height too small for both
  // bars gives 0, not a negative size.
  const double listHeight = std::max(0.0, out.footerSeparator.top() - listTop);
  // At a width of 760 the list takes 350, the divider sits at 350 and the detail pane gets 409
  // from 351.
  const double listWidth = std::min(width * 0.5, 350.0);
  out.list = QRectF(0, listTop, listWidth, listHeight);
  out.listDivider = QRectF(listWidth, listTop, 1, listHeight);
  out.detail = QRectF(listWidth + 1, listTop, std::max(0.0, width - listWidth - 1), listHeight);
  return out;
}

}  // namespace vesk::launcher
