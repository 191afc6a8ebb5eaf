#pragma once
// Where a popover opens under the control that opened it: its arrow's tip on the middle of the
// control's bottom edge, the body centred under it and pushed back onto the screen when it
// would stick out, the arrow still pointing at the control. Pure; any thread.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace vesk {

namespace popover {
inline constexpr int kArrowWidth = 20;
inline constexpr int kArrowHeight = 9;
inline constexpr int kRadius = 10;
inline constexpr int kScreenMargin = 4;
}  // namespace popover

struct PopoverPlacement {
  QPoint topLeft;  // of the whole popover, arrow included, in global coordinates
  int arrowX = 0;  // the arrow's tip, from the popover's left edge
  bool operator==(const PopoverPlacement&) const = default;
};

// `anchor` is the control's global rectangle, `size` the popover's (arrow included) and
// `screen` the available area of the control's screen.
PopoverPlacement placePopover(const QRect& anchor, const QSize& size, const QRect& screen);

}  // namespace vesk
