#pragma once
// Scrolling the action list: the least move that shows a row whole, and the offsets a list
// may take. Pure; any thread.
#include <algorithm>

namespace vesk {

// The new offset of a viewport `viewport` high, now at `offset`, so that the row from `top`
// to `top + height` is wholly in view.
inline double revealOffset(double offset, double viewport, double top, double height) {
  if (top < offset) return top;
  if (top + height > offset + viewport) return top + height - viewport;
  return offset;
}

inline double clampedOffset(double offset, double viewport, double content) {
  return std::clamp(offset, 0.0, std::max(0.0, content - viewport));
}

}  // namespace vesk
