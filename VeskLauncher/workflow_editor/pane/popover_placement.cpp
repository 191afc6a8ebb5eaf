#include "workflow_editor/pane/popover_placement.hpp"

#include <algorithm>

namespace vesk {

PopoverPlacement placePopover(const QRect& anchor, const QSize& size, const QRect& screen) {
  // QRect::right() is the last pixel inside; the tip sits just below the control.
  const int tipX = anchor.left() + anchor.width() / 2;
  const int top = anchor.top() + anchor.height();
  const int lowest = screen.left() + popover::kScreenMargin;
  const int highest = screen.left() + screen.width() - popover::kScreenMargin - size.width();
  const int left = std::max(lowest, std::min(tipX - size.width() / 2, highest));
  // The arrow stays on the straight part of the top edge.
  const int inset = popover::kRadius + popover::kArrowWidth / 2;
  const int arrowX = std::clamp(tipX - left, inset, std::max(inset, size.width() - inset));
  return {{left, top}, arrowX};
}

}  // namespace vesk
